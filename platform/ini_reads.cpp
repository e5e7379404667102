#include "platform/ini_reads.h"

#include "platform/files.h"
#include "platform/ini.h"

bool IniFileReads::Stamp::operator==(const Stamp& other) const {
    return exists == other.exists && size == other.size && CompareFileTime(&written, &other.written) == 0 &&
           CompareFileTime(&created, &other.created) == 0 && ownWrites == other.ownWrites;
}

IniFileReads::Stamp IniFileReads::Current() const {
    Stamp stamp;
    // Taken first: a write of this program that ends while the attributes are read counts as new.
    stamp.ownWrites = OwnFileWriteCount();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const std::string path = SkipLeadingControlAndSpace(file_);
    if (!path.empty() && GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        stamp.written = data.ftLastWriteTime;
        stamp.created = data.ftCreationTime;
    }
    return stamp;
}

std::string IniFileReads::Read(const std::string& section, const std::string& key, const std::string& defaultText) {
    const Stamp now = Current();
    if (!stamped_ || !(now == stamp_)) {
        values_.clear();
        stamp_ = now;
        stamped_ = true;
    }
    auto wanted = std::make_tuple(section, key, defaultText);
    if (const auto kept = values_.find(wanted); kept != values_.end()) return kept->second;
    std::string value = ReadIniText(file_, section, key, defaultText);
    values_.emplace(std::move(wanted), value);
    return value;
}
