#pragma once

#include "Engine/SceneComponent.h"

namespace Game {

// The visual part of an item: its renderers, shown with the lit material at the front of the shelf and with the
// dimmed one while another item stands before it.
class InventoryModel : public Engine::SceneComponent {
public:
    void ChangeMaterial(bool bOn);
    bool IsOn() const { return _bOn; }

private:
    bool _bOn = false;
};

}  // namespace Game
