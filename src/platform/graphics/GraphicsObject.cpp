/*
 * Fires OnChange with the object itself when a handler is attached.
 */
#include "platform/graphics/GraphicsObject.h"

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}
