# The SQLite amalgamation as a static library (sb_sqlite) for either target. scripts/setup.sh puts
# sqlite3.c and sqlite3.h into a cache outside the source tree; they are never part of the checkout.
if(DEFINED ENV{SB_SQLITE_CACHE})
  set(sb_sqlite_default $ENV{SB_SQLITE_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(sb_sqlite_default $ENV{XDG_CACHE_HOME}/soundboard/sqlite-3.53.2)
else()
  set(sb_sqlite_default $ENV{HOME}/.cache/soundboard/sqlite-3.53.2)
endif()
set(SB_SQLITE_DIR ${sb_sqlite_default} CACHE PATH "Folder holding the SQLite amalgamation")
if(NOT EXISTS ${SB_SQLITE_DIR}/sqlite3.c OR NOT EXISTS ${SB_SQLITE_DIR}/sqlite3.h)
  message(FATAL_ERROR "SQLite amalgamation not found in ${SB_SQLITE_DIR}: run scripts/setup.sh")
endif()

add_library(sb_sqlite STATIC ${SB_SQLITE_DIR}/sqlite3.c)
target_include_directories(sb_sqlite SYSTEM PUBLIC ${SB_SQLITE_DIR})
target_compile_definitions(sb_sqlite
  PUBLIC SQLITE_OMIT_LOAD_EXTENSION
  PRIVATE SQLITE_THREADSAFE=1 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_OMIT_DEPRECATED
          SQLITE_OMIT_SHARED_CACHE SQLITE_WIN32_MALLOC)
# Third-party code: its warnings are not ours to fix.
target_compile_options(sb_sqlite PRIVATE -w)
set_target_properties(sb_sqlite PROPERTIES C_STANDARD 11)
