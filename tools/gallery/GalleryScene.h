#pragma once
// Scenes of the picture gallery in docs/gallery: each builds a few controls
// the way a program would and names the window to photograph. Scenes
// register themselves; the gallery program renders each one offscreen into
// <name>.png. Add a scene with a file of its own in this folder:
//
//   VU_GALLERY_SCENE(my_scene, "what it shows") {
//     auto Owner = std::make_unique<TForm>(nullptr);
//     ...
//     return TGalleryShot{std::move(Owner), Owner.get()};  // window to photograph
//   }

#include "platform/controls/WinControl.h"

#include <functional>
#include <memory>
#include <vector>

struct TGalleryShot {
  // Everything the scene made; freed after the picture is taken.
  std::unique_ptr<TComponent> Owner;
  // The window photographed, with its child windows.
  TWinControl* Window = nullptr;
};

struct TGalleryScene {
  const char* Name;
  const char* Description;
  std::function<TGalleryShot()> Build;
};

std::vector<TGalleryScene>& GalleryScenes();

struct TGallerySceneRegistrar {
  TGallerySceneRegistrar(const char* Name, const char* Description, TGalleryShot (*Build)()) {
    GalleryScenes().push_back({Name, Description, Build});
  }
};

#define VU_GALLERY_SCENE(Name, Description)                                                  \
  static TGalleryShot GalleryScene_##Name();                                                 \
  static TGallerySceneRegistrar GalleryRegistrar_##Name(#Name, Description, &GalleryScene_##Name); \
  static TGalleryShot GalleryScene_##Name()
