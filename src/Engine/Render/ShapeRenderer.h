#pragma once

#include <memory>
#include <string>

#include "Engine/Render/Material.h"
#include "Engine/Render/MaterialAsset.h"
#include "Engine/Render/MeshShape.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// Draws one procedural shape (box, rounded box, cylinder, sphere, cone, capsule, plane) centred on its object,
// in its material: item models are a few of these. Without a material it shows its own colour, lit.
class ShapeRenderer : public SceneComponent {
public:
    std::string_view TypeName() const override { return "Engine.ShapeRenderer"; }
    void VisitFields(FieldVisitor& visitor) override;

    // The shape; an unknown kind name in a file draws a box, and a segment count above MeshBuilder::MaxSegmentsOf(kind)
    // draws with that many (each with one warning naming the object).
    MeshShape Shape() const;
    void SetShape(const MeshShape& shape);

    const std::shared_ptr<MaterialAsset>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<MaterialAsset> material) { _material = std::move(material); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // What the renderer draws with: the material's surface, else the own colour lit.
    Material Surface() const { return _material ? _material->Surface() : Material::Lit(_color); }

private:
    std::string _kind = "box";
    Vector3 _size{1, 1, 1};
    float _radius = 0;
    int _segments = 0;
    std::shared_ptr<MaterialAsset> _material;
    Color _color = Color::White();
    mutable bool _bWarned = false;
    mutable bool _bWarnedSegments = false;
};

}  // namespace Engine
