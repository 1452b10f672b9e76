// The plain backdrop the app shows as scene 0 until the game registers its own scenes.
#pragma once

namespace App {

// Registers scene 0 as a camera over a plain colour, unless a scene 0 exists already.
void RegisterBackdropScene();

}  // namespace App
