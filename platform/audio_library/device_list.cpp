/*
 * Builds the numbered device list from the active render endpoints the system's enumerator
 * reports, placed after the two fixed entries. When COM or the enumeration fails, only those two
 * come back.
 */
#include "platform/audio_library/device_list.h"

#include <windows.h>
#include <initguid.h>
#include <mmdeviceapi.h>
#include <functiondiscoverykeys_devpkey.h>

#include "platform/com_scope.h"
#include "platform/unique_handle.h"
#include "platform/code_page.h"

std::vector<OutputDevice> ListOutputDevices() {
    std::vector<OutputDevice> devices{{"No sound", "", L""}, {"Default", "", L""}};
    ComScope com(COINIT_MULTITHREADED);
    ComPtr<IMMDeviceEnumerator> enumerator;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                enumerator.PutVoid()))) {
        return devices;
    }
    ComPtr<IMMDeviceCollection> collection;
    if (FAILED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, collection.Put()))) return devices;
    UINT count = 0;
    collection->GetCount(&count);
    // An endpoint whose item or identifier cannot be read is left out, which moves the numbers of
    // those after it.
    for (UINT i = 0; i < count; ++i) {
        ComPtr<IMMDevice> device;
        if (FAILED(collection->Item(i, device.Put()))) continue;
        LPWSTR id = nullptr;
        if (FAILED(device->GetId(&id))) continue;
        OutputDevice entry;
        entry.endpoint = id;
        entry.driver = WideToAnsi(id);
        CoTaskMemFree(id);
        ComPtr<IPropertyStore> properties;
        if (SUCCEEDED(device->OpenPropertyStore(STGM_READ, properties.Put()))) {
            PROPVARIANT value;
            // PropVariantInit lets PropVariantClear run whether or not GetValue filled the value.
            PropVariantInit(&value);
            if (SUCCEEDED(properties->GetValue(PKEY_Device_FriendlyName, &value)) && value.vt == VT_LPWSTR) {
                if (value.pwszVal) entry.name = WideToAnsi(value.pwszVal);
            }
            PropVariantClear(&value);
        }
        // Without a readable friendly name, the endpoint's identifier stands in as its name.
        if (entry.name.empty()) entry.name = entry.driver;
        devices.push_back(std::move(entry));
    }
    return devices;
}
