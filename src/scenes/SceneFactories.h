#pragma once

// Tells the controller how to build each of the five scenes. Run once at start-up, before the
// first scene; running it again changes nothing.
namespace SceneFactories {
void install();
}
