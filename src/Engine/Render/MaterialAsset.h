#pragma once

#include <map>
#include <string>

#include "Engine/Assets/DataAsset.h"
#include "Engine/Render/Material.h"

namespace Engine {

// A material file: a surface look (colour, lit or flat, dimmed or not) and named float properties that scenes
// animate (a blur's strength). Items carry two, their lit and their dimmed look.
// {"type": "Engine.Material", "fields": {"Color": "#E0402A", "Lit": true, "Dim": 0, "Floats": {"_BlurScale": 0}}}
class MaterialAsset : public DataAsset {
public:
    MaterialAsset() = default;
    explicit MaterialAsset(Material surface) : _surface(surface) {}

    void VisitFields(FieldVisitor& visitor) override;

    const Material& Surface() const { return _surface; }
    void SetSurface(Material surface) { _surface = surface; }
    Color GetColor() const { return _surface.BaseColor; }
    void SetColor(Color color) { _surface.BaseColor = color; }

    bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    // The property, or `fallback` when the material has none of that name.
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }

private:
    Material _surface;
    std::map<std::string, float> _floats;
};

}  // namespace Engine
