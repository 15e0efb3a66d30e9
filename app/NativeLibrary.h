#pragma once

#include "stage/scene/Component.h"

#include <string>

// The native helper library's component. It declares the library's one entry point; nothing in the
// client calls it, and this build carries no native library, so the entry point only answers that.
class NativeLibrary : public Stage::Component
{
public:
    static constexpr const char* LIBRARY_NAME = "brannockutils"; // NOLINT(readability-identifier-naming): documented

    // The ELF machine of the library file; -1: no native library in this build.
    static int getEMachineFromELF(const std::string& pathToLib); // NOLINT(readability-identifier-naming): documented
    void OnInitialized() {}
    // The game is shown: time runs; hidden: time stops.
    void OnVisibilityChanged(bool isGameShown);
};
