#pragma once

#include <string>

#include "Engine/Assets/Asset.h"

namespace Engine {

class FieldVisitor;

// The base of content assets that are plain data in a JSON file of their own (row layouts, animator
// controllers, materials). A subclass declares its fields once and registers its type (AssetTypes):
//     class Layout : public Engine::DataAsset {
//     public:
//         void VisitFields(Engine::FieldVisitor& v) override { v.Field("Elements", Elements); ... }
//     };
// Its file: {"type": "Game.Shelf.Layout", "fields": {"Elements": [...], "Candidates": ["Assets/..."]}}.
class DataAsset : public Asset {
public:
    // The registered type name.
    std::string KindName() const override;
    virtual void VisitFields(FieldVisitor&) {}
    // Runs once the asset and everything it refers to have been read.
    virtual void OnLoaded() {}
};

}  // namespace Engine
