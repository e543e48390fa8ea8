/*
 * Draws the debug console with ImGui, rebuilding the whole window from live engine state on each
 * call to Draw(). Draw() opens the window and hands over to the function of the selected tab:
 * options, scene tree, parked tasks or assets. While options are drawn, the rectangle of each
 * editable control or button is stored by option name, and ButtonArea() looks it up later. ImGui
 * keeps stacks of IDs, tree nodes and tabs, so each push or successful begin here needs its
 * matching pop or end on every path.
 */
#include "Engine/Debug/ConsolePanel.h"

#include <imgui.h>

#include <string>

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Async/TaskScheduler.h"
#include "Engine/Debug/ConsoleOptions.h"
#include "Engine/Fields.h"
#include "Engine/Scene.h"
#include "Engine/SceneComponent.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"

namespace Engine {

namespace {

const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::PhysicsStep:
            return "PhysicsStep";
        case FramePhase::FrameUpdate:
            return "FrameUpdate";
        case FramePhase::EndOfFrameUpdate:
            return "EndOfFrameUpdate";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
    }
    // Reached for a value outside the listed phases, so the task list still has text to print.
    return "?";
}

// The control just drawn, in window points from the top left.
Rect LastItem() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

// Reads the value through the option's getter, draws the control and calls the setter when the
// user changes it. Missing callbacks are tolerated: without a getter a number shows as 0 and a
// text as blank, and without a setter edits go nowhere. LastItem() refers to the latest control,
// so it must run before another one is drawn. Areas are keyed by name alone, so a later option of
// the same name overwrites the earlier area.
void DrawOption(const ConsoleOption& option, std::map<std::string, Rect>& buttons) {
    ImGui::PushID(option.Name.c_str());
    switch (option.OptionKind) {
        case ConsoleOption::Kind::Int: {
            int value = option.GetInt ? option.GetInt() : 0;
            if (ImGui::InputInt(option.Name.c_str(), &value) && option.SetInt) option.SetInt(value);
            buttons[option.Name] = LastItem();
            break;
        }
        case ConsoleOption::Kind::Choice: {
            int index = option.GetInt ? option.GetInt() : 0;
            // An index outside the list shows a blank preview instead of reading past the end of
            // Choices.
            const char* shown =
                index >= 0 && index < static_cast<int>(option.Choices.size()) ? option.Choices[index].c_str() : "";
            if (ImGui::BeginCombo(option.Name.c_str(), shown)) {
                for (int i = 0; i < static_cast<int>(option.Choices.size()); ++i)
                    if (ImGui::Selectable(option.Choices[i].c_str(), i == index) && option.SetInt) option.SetInt(i);
                ImGui::EndCombo();
            }
            buttons[option.Name] = LastItem();
            break;
        }
        case ConsoleOption::Kind::Text: {
            char text[256] = {};
            const std::string value = option.GetText ? option.GetText() : "";
            // Copies at most 255 characters; the buffer starts zeroed, so the last byte still ends
            // the string. A longer value is cut for display.
            value.copy(text, sizeof text - 1);
            // With this flag InputText returns true when Enter is pressed, so the setter does not
            // run on each keystroke.
            if (ImGui::InputText(option.Name.c_str(), text, sizeof text, ImGuiInputTextFlags_EnterReturnsTrue) &&
                option.SetText)
                option.SetText(text);
            buttons[option.Name] = LastItem();
            break;
        }
        case ConsoleOption::Kind::ReadOnly:
            ImGui::LabelText(option.Name.c_str(), "%s", option.GetText ? option.GetText().c_str() : "");
            break;
        case ConsoleOption::Kind::Action: {
            const bool clicked = ImGui::Button(option.Name.c_str());
            buttons[option.Name] = LastItem();
            // A copy: the action may replace the container this option lives in.
            if (clicked && option.Invoke) {
                const std::function<void()> invoke = option.Invoke;
                // The ID is popped before the action runs because the option, and the list around
                // it, may be gone afterwards. The return then skips the PopID at the end, which
                // would pop a second time.
                ImGui::PopID();
                invoke();
                return;
            }
            break;
        }
    }
    ImGui::PopID();
}

void DrawObject(SceneObject& object) {
    // The object's address serves as the ID, so siblings with the same name open and close
    // independently.
    ImGui::PushID(&object);
    const bool open =
        ImGui::TreeNode(object.Name().c_str(), "%s%s", object.Name().c_str(), object.ActiveSelf() ? "" : " (inactive)");
    if (open) {
        for (const auto& component : object.Components()) {
            ImGui::PushID(component.get());
            if (ImGui::TreeNode(std::string(component->TypeName()).c_str())) {
                // Fields are read again on each frame, but just for components whose node is open.
                for (const FieldInfo& field : Fields::Describe(Fields::Of(*component)))
                    ImGui::TextWrapped("%s: %s = %s", field.Name.c_str(), field.TypeName.c_str(),
                                       field.Value.dump().c_str());
                ImGui::TreePop();
            }
            ImGui::PopID();
        }
        // Children are drawn inside the open node, so a collapsed object costs nothing for the
        // tree below it.
        for (int i = 0; i < object.ChildCount(); ++i) DrawObject(*object.Child(i));
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace

std::map<std::string, Rect>& ConsolePanel::Buttons() {
    static std::map<std::string, Rect> buttons;
    return buttons;
}

Rect ConsolePanel::ButtonArea(const std::string& name) {
    auto it = Buttons().find(name);
    return it == Buttons().end() ? Rect{} : it->second;
}

void ConsolePanel::Draw() {
    // Emptied first so that an option hidden by another tab, a closed category or a collapsed
    // window reports an empty rectangle instead of its old place.
    Buttons().clear();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    const bool shown = ImGui::Begin("Debug console (F1)");
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // Recorded before the test of shown, so the area is up to date for a collapsed window too.
    s_window = Rect{at.x, at.y, size.x, size.y};
    if (shown) {
        if (ImGui::BeginTabBar("tabs")) {
            if (ImGui::BeginTabItem("Options")) {
                DrawOptions();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Scene")) {
                DrawSceneTree();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Tasks")) {
                DrawTasks();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Assets")) {
                DrawAssets();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    // ImGui requires End() even when Begin() returned false, unlike the tab calls above, whose
    // ends belong to a true result.
    ImGui::End();
}

// An action's change to the list becomes visible on the next frame, when a fresh copy is taken.
void ConsolePanel::DrawOptions() {
    // The list may change under an action (a reload adds the container again): walk a copy.
    const std::vector<ConsoleOptions::Container> containers = ConsoleOptions::Containers();
    if (containers.empty()) ImGui::TextDisabled("No options yet.");
    for (const ConsoleOptions::Container& container : containers) {
        ImGui::Separator();
        ImGui::TextUnformatted(container.Name.c_str());
        for (const std::string& category : ConsoleOptions::Categories(container)) {
            // ImGui hides the text from "##" on but keeps it in the ID. Category "Cheats" in
            // containers "A" and "B" shows the same header twice, and each folds on its own.
            if (!ImGui::CollapsingHeader((category + "##" + container.Name).c_str(), ImGuiTreeNodeFlags_DefaultOpen))
                continue;
            for (const ConsoleOption& option : container.Options)
                if (option.Category == category) DrawOption(option, Buttons());
        }
    }
}

void ConsolePanel::DrawSceneTree() {
    // The label is both the node's ID and part of its text, so a node stays open when the scene's
    // name changes. Roots whose handle is empty are skipped.
    auto drawScene = [](Scene& scene, const char* label) {
        if (!ImGui::TreeNodeEx(label, ImGuiTreeNodeFlags_DefaultOpen, "%s \"%s\"", label, scene.Name().c_str())) return;
        for (const Ref<SceneObject>& root : scene.RootObjects())
            if (root) DrawObject(*root);
        ImGui::TreePop();
    };
    drawScene(SceneManager::ActiveScene(), "Active");
    drawScene(SceneManager::PersistentScene(), "Kept");
}

void ConsolePanel::DrawTasks() {
    ImGui::Text("Frame %lld", static_cast<long long>(Time::FrameCount()));
    // Relies on the phases being numbered from 0 to FramePhaseCount - 1 without gaps.
    for (int i = 0; i < FramePhaseCount; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        ImGui::Text("%-18s %d waiting", PhaseName(phase), TaskScheduler::ParkedCount(phase));
    }
}

void ConsolePanel::DrawAssets() {
    const std::vector<std::string> keys = AssetLoader::LiveKeys();
    ImGui::Text("%d live", static_cast<int>(keys.size()));
    for (const std::string& key : keys) ImGui::BulletText("%s", key.c_str());
}

}  // namespace Engine
