/*
 * Stops and restarts game time with the game's visibility; the ELF query returns a constant.
 */
#include "app/NativeLibrary.h"

#include "stage/time/Time.h"

int NativeLibrary::getEMachineFromELF(const std::string& pathToLib)
{
    (void)pathToLib;
    return -1;
}

void NativeLibrary::OnVisibilityChanged(bool isGameShown)
{
    Stage::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
