#pragma once
// The enumerations of the pack's scroll bar: its parts, the codes it reports
// a scroll with, how its thumb is sized and what its second buttons do.
//
// "Left" and "right" name the two ends of a bar: left and right of a
// horizontal bar, top and bottom of a vertical one. sbpLeftTop and
// sbpRightBottom are the track areas before and after the thumb.

class TTypeInfo;

enum TVuScrollBarPart {
  sbpNowhere, sbpLeftArrow, sbpRightSndArrow, sbpRightArrow, sbpLeftSndArrow, sbpThumb,
  sbpLeftTop, sbpRightBottom
};

enum TVuScrollCode {
  escLineUp, escLineDown, escPageUp, escPageDown, escPosition, escTrack, escTop, escBottom,
  escEndScroll, escSndLineUp, escSndLineDown
};

enum TVuScrollThumbMode { etmFixed, etmAuto };

enum TVuSecButtonsKind { sbkOpposite, sbkPage, sbkCustom };

// Their identifiers in the run-time type information, for stored forms and styles.
const TTypeInfo* TypeInfoOf_TVuScrollBarPart();
const TTypeInfo* TypeInfoOf_TVuScrollCode();
const TTypeInfo* TypeInfoOf_TVuScrollThumbMode();
const TTypeInfo* TypeInfoOf_TVuSecButtonsKind();
