#pragma once
// The program's version resource: its file version text, major.minor.build.
inline constexpr char kFileVersion[] = "2.00.136";
