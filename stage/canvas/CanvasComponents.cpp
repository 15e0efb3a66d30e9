/*
 * Ties each canvas component type to the name it is registered under in the component registry.
 * The work runs inside a `std::call_once`, so repeated calls to `Register` cost little and add
 * nothing. A caller that arrives while another thread is registering waits until that thread is
 * done, and so returns with the full set in place.
 */
#include "stage/canvas/CanvasComponents.h"

#include "stage/canvas/Button.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/GridLayout.h"
#include "stage/canvas/HorizontalLayout.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/InputField.h"
#include "stage/canvas/Mask.h"
#include "stage/canvas/PointerListener.h"
#include "stage/canvas/RawImage.h"
#include "stage/canvas/RectMask.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/canvas/Slider.h"
#include "stage/canvas/Toggle.h"
#include "stage/canvas/ToggleGroup.h"
#include "stage/canvas/VerticalLayout.h"
#include "stage/scene/ComponentRegistry.h"

#include <mutex>

namespace Stage
{
void CanvasComponents::Register()
{
    // Once per process: registering writes the types' shared names, which other threads may read later.
    static std::once_flag s_Once;
    // If a registration throws, the exception reaches the caller and the flag stays unset, so the
    // next call runs the whole list again from the top.
    std::call_once(s_Once,
                   []
                   {
                       // A new canvas component needs its own line here. The string is what the
                       // type is known by in the registry, so changing one affects stored data
                       // that uses the old name. Shared bases such as `AxisLayout`, whose
                       // constructor is protected, are not listed; their concrete layouts are.
                       ComponentRegistry::Register<RectTransform>("RectTransform");
                       ComponentRegistry::Register<Canvas>("Canvas");
                       ComponentRegistry::Register<CanvasRaycaster>("CanvasRaycaster");
                       ComponentRegistry::Register<Image>("Image");
                       ComponentRegistry::Register<RawImage>("RawImage");
                       ComponentRegistry::Register<RichText>("RichText");
                       ComponentRegistry::Register<Mask>("Mask");
                       ComponentRegistry::Register<RectMask>("RectMask");
                       ComponentRegistry::Register<Button>("Button");
                       ComponentRegistry::Register<Toggle>("Toggle");
                       ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
                       ComponentRegistry::Register<Slider>("Slider");
                       ComponentRegistry::Register<ScrollRect>("ScrollRect");
                       ComponentRegistry::Register<InputField>("InputField");
                       ComponentRegistry::Register<HorizontalLayout>("HorizontalLayout");
                       ComponentRegistry::Register<VerticalLayout>("VerticalLayout");
                       ComponentRegistry::Register<GridLayout>("GridLayout");
                       ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
                       ComponentRegistry::Register<PointerListener>("PointerListener");
                   });
}
} // namespace Stage
