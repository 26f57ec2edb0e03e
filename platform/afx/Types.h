#pragma once
// Fixed-width names for the sizes that stored layouts are written in.
#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;

// An opaque handle to an entry of a linked list.
struct ListPosition;
using POSITION = ListPosition*;
