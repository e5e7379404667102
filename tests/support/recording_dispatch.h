// An automation object that records the calls made on it by name and answers each with an empty
// value: it stands in for a COM object (the script host's shell) that a test must not really use.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

namespace sbtest {

class RecordingDispatch final : public IDispatch {
public:
    // One argument as it came, in the caller's order.
    struct Argument {
        VARTYPE type = VT_EMPTY;
        std::wstring text;  // VT_BSTR
        SCODE error = 0;    // VT_ERROR
        bool flag = false;  // VT_BOOL
    };
    struct Call {
        std::wstring name;
        WORD flags = 0;
        std::vector<Argument> arguments;
    };
    std::vector<Call> calls;

    // IUnknown: the object lives as long as the test keeps it; the count is only kept.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Every name is known: its number is its place in names_ (from 1).
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; i < count; ++i) {
            names_.emplace_back(names[i]);
            ids[i] = static_cast<DISPID>(names_.size());
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override {
        if (id < 1 || static_cast<std::size_t>(id) > names_.size()) return DISP_E_MEMBERNOTFOUND;
        Call call{names_[static_cast<std::size_t>(id) - 1], flags, {}};
        // The arguments come last to first.
        for (UINT i = params ? params->cArgs : 0; i > 0; --i) {
            const VARIANT& v = params->rgvarg[i - 1];
            Argument argument;
            argument.type = v.vt;
            if (v.vt == VT_BSTR && v.bstrVal) argument.text.assign(v.bstrVal, SysStringLen(v.bstrVal));
            if (v.vt == VT_ERROR) argument.error = v.scode;
            if (v.vt == VT_BOOL) argument.flag = v.boolVal != VARIANT_FALSE;
            call.arguments.push_back(std::move(argument));
        }
        calls.push_back(std::move(call));
        if (result) VariantInit(result);
        return S_OK;
    }

    ULONG references = 1;

private:
    std::vector<std::wstring> names_;
};

}  // namespace sbtest
