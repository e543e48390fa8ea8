#pragma once

// The data asset behind a state animator: its parameters, its layers of states with their transitions, and the
// clips the states play. Controllers are data-asset files ("type": "Engine.AnimationController") whose fields are
// the three sections below; FromJson reads the same sections from an object made in code:
//
//     {
//       "parameters": [ {"name": "Show", "type": "trigger"}, {"name": "Status", "type": "int", "default": 0} ],
//       "clips": [
//         {"name": "DialogIn", "length": 0.25, "loop": false, "tracks": [
//           {"component": "Engine.CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
//           {"path": "Window", "property": "localScale", "interpolation": "smooth",
//            "keys": [[0, 0.8, 0.8, 1], [0.25, 1, 1, 1]]}
//         ]}
//       ],
//       "layers": [ {
//         "name": "Base", "default": "Hidden",
//         "states": [
//           {"name": "Hidden", "clip": "DialogHidden"},
//           {"name": "Shown", "clip": "DialogIn", "speed": 1,
//            "transitions": [ {"to": "Hidden", "conditions": [{"parameter": "Hide"}], "duration": 0} ]}
//         ],
//         "anyState": [ {"to": "Shown", "conditions": [{"parameter": "Show"}]} ]
//       } ]
//     }
//
// Parameter types: "trigger", "bool", "int", "float". Conditions: a trigger needs only its name; a bool takes
// "mode" "true" or "false" (default "true"); ints and floats take "mode" "greater", "less", "equals" or
// "notEqual" (the last two for ints only) and a "value". A transition may also give "exitTime" (normalized time
// of its state after which it may fire; a transition without conditions needs one), "duration" (seconds of
// cross-fade), "offset" (normalized start time in its target) and, for any-state transitions, "toSelf" (may it
// restart the state it is already in; false by default). Track "property" names with several parts
// ("localPosition", "localEulerAngles", "localScale", "color", "anchoredPosition", "sizeDelta", "anchorMin",
// "anchorMax", "pivot") take one value per part in each key. Layers after the first lay their "weight" (default 1) over
// the ones before.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Animation/ProceduralClip.h"
#include "Engine/Assets/DataAsset.h"

namespace Engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string Name;
    int Id = 0;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    float DefaultValue = 0;  // bools as 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    int Parameter = 0;  // index into the controller's parameters
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0;
};

struct StateTransition {
    int To = 0;  // index into the layer's states
    std::vector<TransitionCondition> Conditions;
    std::optional<float> ExitTime;  // normalized time of the state it leaves
    float Duration = 0;             // seconds
    float Offset = 0;               // normalized start time in the target
    bool bToSelf = false;           // any-state transitions only
};

struct AnimatorStateData {
    std::string Name;
    int Id = 0;
    int Clip = -1;  // index into the controller's clips; -1 plays nothing
    float Speed = 1;
    std::vector<StateTransition> Transitions;
};

struct AnimatorLayerData {
    std::string Name;
    float Weight = 1;
    int DefaultState = 0;
    std::vector<AnimatorStateData> States;
    std::vector<StateTransition> AnyStateTransitions;
};

// One section of a controller file as it was read, turned into states and clips once the file is in.
struct ControllerSection {
    nlohmann::ordered_json Json;
};

class AnimationController : public DataAsset {
public:
    // Reads a controller made in code (`name` is its key, for messages); a broken one throws std::runtime_error
    // naming what is wrong and where.
    static std::shared_ptr<AnimationController> FromJson(const nlohmann::ordered_json& json, std::string name = {});
    static std::shared_ptr<AnimationController> FromJsonText(std::string_view text, std::string name = {});

    void VisitFields(FieldVisitor& visitor) override;
    // A controller file is checked and built here; a broken one fails its load naming what is wrong.
    void OnLoaded() override;

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayerData>& Layers() const { return _layers; }
    const std::vector<ProceduralClip>& Clips() const { return _clips; }

    // Index of a parameter by its name's id, or -1.
    int ParameterIndex(int id) const;
    // Index of a state of a layer by its name's id, or -1.
    int StateIndex(int layer, int id) const;
    // The clip a state plays, or null.
    const ProceduralClip* ClipOf(int layer, int state) const;

private:
    // Turns the three sections into parameters, clips and layers; throws std::runtime_error naming the place.
    void Build(const nlohmann::ordered_json& parameters, const nlohmann::ordered_json& clips,
               const nlohmann::ordered_json& layers);

    ControllerSection _parameterSection, _clipSection, _layerSection;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayerData> _layers;
    std::vector<ProceduralClip> _clips;
};

}  // namespace Engine
