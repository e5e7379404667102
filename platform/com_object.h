// Late-bound COM automation objects, reached by programmatic name and by member name.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <string>

// One VARIANT, cleared at destruction.
class ComVariant {
public:
    ComVariant() { VariantInit(&value_); }
    explicit ComVariant(const std::string& ansiText);
    explicit ComVariant(bool flag);
    explicit ComVariant(double number);
    // An optional argument left out of a call (the callee takes its default).
    static ComVariant Missing();
    ~ComVariant() { VariantClear(&value_); }
    ComVariant(const ComVariant& other);
    ComVariant& operator=(const ComVariant& other);

    VARIANT* Get() { return &value_; }
    const VARIANT* Get() const { return &value_; }
    bool Empty() const { return value_.vt == VT_EMPTY; }
    // The value as ANSI text, as an integer; empty text or 0 when it does not convert.
    std::string ToText() const;
    long ToInt() const;

private:
    VARIANT value_;
};

// One IDispatch reference. Copies share the object, each holding its own reference.
class ComObject {
public:
    ComObject() = default;
    explicit ComObject(IDispatch* adopted) : object_(adopted) {}
    ~ComObject() { Reset(); }
    ComObject(const ComObject& other);
    ComObject& operator=(const ComObject& other);

    // Makes a new object by its programmatic name ("VBScript.RegExp"); empty when it cannot.
    static ComObject Create(const wchar_t* progId);

    explicit operator bool() const { return object_ != nullptr; }
    void Reset();

    // Property read, property write and method call by name. A failed call gives an empty value
    // (or false) and a wrong index of a collection is such a failure.
    bool Get(const wchar_t* name, ComVariant& result, std::initializer_list<ComVariant> args = {}) const;
    bool Put(const wchar_t* name, const ComVariant& value);
    bool Call(const wchar_t* name, ComVariant& result, std::initializer_list<ComVariant> args = {}) const;
    // A property or method result that is itself an object.
    ComObject GetChild(const wchar_t* name, std::initializer_list<ComVariant> args = {}) const;

private:
    bool Invoke(const wchar_t* name, WORD flags, ComVariant* result, std::initializer_list<ComVariant> args) const;
    IDispatch* object_ = nullptr;
};
