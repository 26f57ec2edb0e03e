#pragma once
// The "Korvane Material" drag payload: the material's name as the archive stores a
// string, then the drop mode (1: every surface, 2: the surface under the cursor) as a
// 32-bit little-endian word. The payload comes from outside the window that reads it,
// so reading never throws: a damaged payload is refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::vector<unsigned char> StoreMaterialPayload(const std::string& name, std::int32_t mode);

// False, leaving the results unchanged, when the bytes are not a whole payload.
bool LoadMaterialPayload(const void* data, std::size_t size, std::string* name, std::int32_t* mode);
