#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"

namespace mt {

// The whole toolkit, for a screen's .cpp file. Its header can do with these:
//
//     #include "engine/ui/Forward.h"

void RegisterUiComponents();

} // namespace mt
