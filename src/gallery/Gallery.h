#pragma once
// Scenes of the gallery: each builds controls on a form, and the gallery
// saves a picture of the form's client area.

#include "platform/controls/Form.h"

#include <functional>
#include <vector>

class TVuXTree;

struct TGalleryScene {
  const char* Name;         // the file's name without extension
  int Width, Height;        // the form's client size
  std::function<void(TForm& Form)> Build;
  // Runs once the form is shown (focus can only go to a shown control).
  std::function<void(TForm& Form)> AfterShow = nullptr;
};

// The scenes of every part, in the order they are written.
std::vector<TGalleryScene> TreeScenes();

// Fills a tree with columns and rows shaped like the demonstration's persons.
void FillPersons(TVuXTree& Tree, int Rows, int Children);
