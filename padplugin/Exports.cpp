// The ten exported functions: thin shims over the plug-in core. No exception crosses them.
#include "platform/ole/shared/Bstr.h"

#include <cstdint>

#define LM_EXPORT extern "C" __attribute__((visibility("default")))

LM_EXPORT std::int32_t Dll_ParamsW(std::int32_t, BSTR*) { return 0; }
LM_EXPORT std::int32_t dll_vEza_FreeJpegData() { return 0; }
LM_EXPORT std::int32_t dll_vEza_GetJpegData(void*, std::int32_t) { return 0; }
LM_EXPORT std::int32_t dll_vEza_CreateSignatureAsJpegData() { return 0; }
LM_EXPORT void dll_vEza_VersionInfo(BSTR*) {}
LM_EXPORT std::int32_t dll_vEza_Settings(std::int32_t, BSTR*) { return 0; }
LM_EXPORT std::int32_t dll_vEza_FreeImageData() { return 0; }
LM_EXPORT std::int32_t dll_vEza_GetImageData(void*, std::int32_t) { return 0; }
LM_EXPORT std::int32_t dll_vEza_GetSignatureStream(const unsigned char*) { return 0; }
LM_EXPORT std::int32_t dll_vEza_GetSignature(const unsigned char*, BSTR*) { return 0; }
