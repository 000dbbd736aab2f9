/* lmPlugin_vEza.so: the ten functions a host program loads (dlopen/dlsym) to capture a
 * signature on the pad, and the OLE string allocator of liblmole.so that host and plug-in
 * share. Strings handed in and out as BSTR are UTF-16 and must come from SysAllocString /
 * SysAllocStringLen; the plug-in frees or replaces what it is given. Short texts
 * (unsigned char*) are a length byte followed by that many Windows-1252 bytes. */
#ifndef LUMORA_LMPLUGIN_VEZA_H
#define LUMORA_LMPLUGIN_VEZA_H

#include <stdint.h>

#ifdef __cplusplus
typedef char16_t OLECHAR;
extern "C" {
#else
#include <uchar.h>
typedef char16_t OLECHAR;
#endif
typedef OLECHAR* BSTR;

/* liblmole.so */
BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length);
BSTR SysAllocString(const OLECHAR* text);
void SysFreeString(BSTR text);
uint32_t SysStringLen(BSTR text);

/* lmPlugin_vEza.so */
int32_t Dll_ParamsW(int32_t code, BSTR* params);
int32_t dll_vEza_FreeJpegData(void);
int32_t dll_vEza_GetJpegData(void* buffer, int32_t count);
int32_t dll_vEza_CreateSignatureAsJpegData(void);
void dll_vEza_VersionInfo(BSTR* info);
int32_t dll_vEza_Settings(int32_t mode, BSTR* settings);
int32_t dll_vEza_FreeImageData(void);
int32_t dll_vEza_GetImageData(void* buffer, int32_t count);
int32_t dll_vEza_GetSignatureStream(const unsigned char* format);
int32_t dll_vEza_GetSignature(const unsigned char* fileName, BSTR* data);

#ifdef __cplusplus
}
#endif

#endif
