#pragma once

#include <string>
#include <string_view>

#include "Engine/SceneComponent.h"

namespace QuillfenTeamKo7 {

// Puts the text of its key into the label on its object when the object is made (titles and button labels of the
// screens). Texts on a screen canvas and on a world canvas are both labels here.
class TextLocalizer : public Engine::SceneComponent {
public:
    std::string_view TypeName() const override { return "QuillfenTeamKo7.TextLocalizer"; }
    void VisitFields(Engine::FieldVisitor& visitor) override;

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

protected:
    void OnCreated() override;

private:
    std::string _key;
};

}  // namespace QuillfenTeamKo7
