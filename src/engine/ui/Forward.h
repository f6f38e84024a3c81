/*
 * Lets headers name the interface's types and hold shared pointers to constant sprites without
 * including their definitions.
 */
#pragma once

#include <memory>

namespace mt {

class Button;
class Canvas;
class DropDown;
class Graphic;
class Image;
class Label;
class Layout;
class Rect;
class ScrollView;
class Slider;
class Sprite;
class TextInput;
class Toggle;
class ToggleGroup;
struct PointerEvent;

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace mt
