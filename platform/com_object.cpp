/*
 * Wraps VARIANT values and IDispatch pointers for late-bound automation. ComVariant owns one
 * VARIANT, turning the program's ANSI text into a BSTR on the way in and back into ANSI on the way
 * out. ComObject holds one counted reference. Get, Put and Call all go through Invoke, which looks
 * the member up by name, reverses the arguments and calls IDispatch::Invoke.
 */
#include "platform/com_object.h"

#include <oleauto.h>

#include <vector>

#include "platform/code_page.h"

ComVariant::ComVariant(const std::string& ansiText) {
    VariantInit(&value_);
    const std::wstring wide = AnsiToWide(ansiText);
    value_.vt = VT_BSTR;
    // The length is given explicitly so zeros inside the text are kept.
    value_.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

ComVariant::ComVariant(bool flag) {
    VariantInit(&value_);
    value_.vt = VT_BOOL;
    value_.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

ComVariant::ComVariant(double number) {
    VariantInit(&value_);
    value_.vt = VT_R8;
    value_.dblVal = number;
}

ComVariant ComVariant::Missing() {
    ComVariant missing;
    // A VT_ERROR holding DISP_E_PARAMNOTFOUND is the automation convention for an omitted optional
    // argument.
    missing.value_.vt = VT_ERROR;
    missing.value_.scode = DISP_E_PARAMNOTFOUND;
    return missing;
}

ComVariant::ComVariant(const ComVariant& other) {
    VariantInit(&value_);
    // A deep copy: a BSTR is duplicated and an interface pointer gets its own AddRef.
    VariantCopy(&value_, const_cast<VARIANT*>(&other.value_));
}

ComVariant& ComVariant::operator=(const ComVariant& other) {
    // VariantCopy clears the destination before copying into it.
    if (this != &other) VariantCopy(&value_, const_cast<VARIANT*>(&other.value_));
    return *this;
}

std::string ComVariant::ToText() const {
    if (value_.vt == VT_BSTR) return value_.bstrVal ? WideToAnsi(value_.bstrVal) : std::string();
    VARIANT text;
    VariantInit(&text);
    std::string out;
    // Any other type is converted with VariantChangeType; a failed conversion gives empty text.
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(&value_), 0, VT_BSTR)) && text.bstrVal) out = WideToAnsi(text.bstrVal);
    VariantClear(&text);
    return out;
}

long ComVariant::ToInt() const {
    VARIANT number;
    VariantInit(&number);
    long out = 0;
    // Example: the text "42" gives 42, while a value that VT_I4 cannot hold gives 0.
    if (SUCCEEDED(VariantChangeType(&number, const_cast<VARIANT*>(&value_), 0, VT_I4))) out = number.lVal;
    VariantClear(&number);
    return out;
}

ComObject::ComObject(const ComObject& other) : object_(other.object_) {
    if (object_) object_->AddRef();
}

ComObject& ComObject::operator=(const ComObject& other) {
    if (this != &other) {
        // The new reference is taken before the old one is dropped, so the object cannot be freed
        // in between.
        if (other.object_) other.object_->AddRef();
        Reset();
        object_ = other.object_;
    }
    return *this;
}

void ComObject::Reset() {
    if (object_) object_->Release();
    object_ = nullptr;
}

ComObject ComObject::Create(const wchar_t* progId) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(progId, &clsid))) return ComObject();
    IDispatch* object = nullptr;
    // The returned pointer already carries a reference, which the explicit constructor adopts
    // without an AddRef.
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&object)))) {
        return ComObject();
    }
    return ComObject(object);
}

bool ComObject::Invoke(const wchar_t* name, WORD flags, ComVariant* result,
                       std::initializer_list<ComVariant> args) const {
    if (!object_) return false;
    DISPID id;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    if (FAILED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;
    // IDispatch takes the arguments last to first.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size());
    // These are bitwise copies of the VARIANT structs. They borrow what the ComVariants own, the
    // initializer list keeps that alive through the call, and nothing clears the copies here.
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) reversed.push_back(*it->Get());
    DISPPARAMS params{};
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    // A property write must name its value with DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    // Gives Invoke somewhere to write a result even when the caller wants none; the scratch
    // variant clears it when it goes.
    ComVariant ignored;
    return SUCCEEDED(object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                     result ? result->Get() : ignored.Get(), nullptr, nullptr));
}

bool ComObject::Get(const wchar_t* name, ComVariant& result, std::initializer_list<ComVariant> args) const {
    // Releases the old content first, because Invoke writes the new result over it.
    VariantClear(result.Get());
    // With both flags, a name that is a method can be read like a property.
    return Invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &result, args);
}

bool ComObject::Put(const wchar_t* name, const ComVariant& value) {
    return Invoke(name, DISPATCH_PROPERTYPUT, nullptr, {value});
}

bool ComObject::Call(const wchar_t* name, ComVariant& result, std::initializer_list<ComVariant> args) const {
    VariantClear(result.Get());
    return Invoke(name, DISPATCH_METHOD, &result, args);
}

ComObject ComObject::GetChild(const wchar_t* name, std::initializer_list<ComVariant> args) const {
    ComVariant value;
    if (!Get(name, value, args) || value.Get()->vt != VT_DISPATCH || !value.Get()->pdispVal) return ComObject();
    IDispatch* object = value.Get()->pdispVal;
    // value clears its own reference when it goes, so the returned ComObject needs a reference of
    // its own.
    object->AddRef();
    return ComObject(object);
}
