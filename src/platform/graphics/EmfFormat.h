/*
 * Record type numbers, header fields, stock object handles and style codes of the enhanced
 * metafile format, collected in one namespace so both sides read and write the same values.
 */
#pragma once
// Record numbers and constants of the enhanced metafile format that the
// writer and the reader share.

#include <cstdint>

namespace emf {
enum : std::uint32_t {
  EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYPOLYGON = 8, EMR_EOF = 14,
  EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40, EMR_EXTSELECTCLIPRGN = 75, EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84, EMR_ALPHABLEND = 114
};
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kVersion = 0x00010000;
constexpr std::uint32_t kHeaderSize = 108;
// Stock objects use handles with the high bit set, which keeps them apart from the metafile's own
// object table handles.
constexpr std::uint32_t NULL_BRUSH = 0x80000005, NULL_PEN = 0x80000008, SYSTEM_FONT = 0x8000000D;
constexpr std::uint32_t kBrushHandle = 1, kPenHandle = 2, kFontHandle = 3, kHandleCount = 4;
constexpr std::uint32_t ALTERNATE = 1, WINDING = 2;
constexpr std::uint32_t BS_SOLID = 0;
constexpr std::uint32_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4;
constexpr std::uint32_t RGN_COPY = 5;
constexpr std::uint32_t GM_COMPATIBLE = 1;
}  // namespace emf
