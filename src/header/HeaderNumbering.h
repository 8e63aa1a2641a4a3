#pragma once
// The three numberings of the header's sections.
//
//   raw list position  the place in the collection's list, the tree's hidden
//                      gutter section counted (it sits at raw position 0);
//   public position    what callers see: the raw position minus the section
//                      offset, so the gutter is -1 and the first real column 0;
//   Index              a section's identity. It is stored raw (FIndex) and
//                      published shifted by the same offset.
//
// The offset is 1 in the tree's header and 0 elsewhere; it counts as 0 while
// the header is streamed as a form resource or saved to / loaded from a file,
// when every number is raw. Convert only through these helpers.

struct THeaderNumbering {
  int Offset = 0;
  int RawToPublic(int Raw) const { return Raw - Offset; }
  int PublicToRaw(int Public) const { return Public + Offset; }
  // Number of public entries among RawCount raw ones; never below 0.
  int PublicCount(int RawCount) const { return RawCount > Offset ? RawCount - Offset : 0; }
};
