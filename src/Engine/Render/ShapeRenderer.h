#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Render/Material.h"
#include "Engine/Render/MaterialAsset.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshShape.h"
#include "Engine/SceneComponent.h"

namespace Engine {

// Draws one procedural shape (box, rounded box, cylinder, sphere, cone, capsule, plane) centred on its object,
// in its material: item models are a few of these. Without a material it shows its own colour, lit.
class ShapeRenderer : public SceneComponent {
public:
    ShapeRenderer();
    ~ShapeRenderer() override;
    std::string_view TypeName() const override { return "Engine.ShapeRenderer"; }
    void VisitFields(FieldVisitor& visitor) override;
    void OnEnabled() override;
    void OnDisabled() override;

    // The shape; an unknown kind name in a file draws a box, and a segment count above MeshBuilder::MaxSegmentsOf(kind)
    // draws with that many (each with one warning naming the object).
    MeshShape Shape() const;
    void SetShape(const MeshShape& shape);
    // The shared mesh of Shape(), looked up once and kept until the shape changes.
    const std::shared_ptr<const Mesh>& DrawnMesh() const;

    const std::shared_ptr<MaterialAsset>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<MaterialAsset> material) { _material = std::move(material); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // What the renderer draws with: the material's surface, else the own colour lit.
    Material Surface() const { return _material ? _material->Surface() : Material::Lit(_color); }

private:
    friend class DrawList;

    std::string _kind = "box";
    Vector3 _size{1, 1, 1};
    float _radius = 0;
    int _segments = 0;
    std::shared_ptr<MaterialAsset> _material;
    Color _color = Color::White();
    mutable bool _bWarned = false;
    mutable bool _bWarnedSegments = false;
    mutable std::shared_ptr<const Mesh> _mesh;  // of the current shape; empty until asked after a change
    uint64_t _drawOrder;                        // place in the DrawList: the order renderers were made in
    bool _bListed = false;                      // in the DrawList
};

}  // namespace Engine
