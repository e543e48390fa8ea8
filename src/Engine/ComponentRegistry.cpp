#include "Engine/ComponentRegistry.h"

#include <algorithm>

namespace Engine {
namespace {

// Where in SceneComponent::_registrySlot each list keeps its slot.
constexpr size_t AllList = 0;
constexpr size_t ClassList = 1;
constexpr size_t CallbackList(int callback) { return 2 + static_cast<size_t>(callback); }

// One of the registry's lists: components in the order they were added; a removed one leaves a null slot until
// the next Compact(). Each component remembers its slot in every list it is in.
struct Slots {
    std::vector<SceneComponent*> Items;
    size_t Holes = 0;
    bool Seen = false;  // (class lists) has had components since the reset

    void Put(SceneComponent* c, size_t& slot) {
        slot = Items.size();
        Items.push_back(c);
    }
    // True when this took the component out (a stale slot never holds it: it is in the list once at most).
    bool Take(SceneComponent* c, size_t slot) {
        bool taken = slot < Items.size() && Items[slot] == c;
        if (taken) {
            Items[slot] = nullptr;
            ++Holes;
        }
        return taken;
    }
    // Drops the null slots, keeping the order; `slotOf` gives a component's slot to renumber.
    template <class SlotOf>
    void Close(SlotOf slotOf) {
        if (Holes == 0) return;
        Items.erase(std::remove(Items.begin(), Items.end(), nullptr), Items.end());
        for (size_t i = 0; i < Items.size(); ++i) slotOf(Items[i]) = i;
        Holes = 0;
    }
    SceneComponent* FirstLive() const {
        for (SceneComponent* c : Items)
            if (c) return c;
        return nullptr;
    }
};

// Which classes (of those with components since the reset) are the type a search asks for. A class is decided
// with one of its components as the sample, so a class whose components are all gone waits in Pending until it
// has one again: it has nothing to be found meanwhile.
struct Search {
    std::vector<ComponentClass*> Matches;
    std::vector<ComponentClass*> Pending;
    size_t SeenChecked = 0;  // how much of State::Seen went into Matches or Pending
};

// Searches matching more classes than this sort what they found instead of merging the class lists.
constexpr size_t MergedAtMost = 8;

// A place in one class list, with the registry place of the component there (End past the last one).
struct Cursor {
    static constexpr size_t End = static_cast<size_t>(-1);
    const std::vector<SceneComponent*>* Items;
    size_t At;
    size_t HeadOrder;
};

struct State {
    Slots All;
    Slots Callbacks[ComponentCallbackCount];
    std::vector<Slots> ByClass;  // by class id
    std::vector<size_t> ClassesWithHoles;
    std::vector<ComponentClass*> Seen;  // classes in the order their first component came
    std::vector<Search> Searches;       // by the id of the class searched for
    std::vector<SceneComponent*> Found;
    std::vector<Cursor> Cursors;  // a merge's place in each class list
};

State& S() {
    static State s;
    return s;
}

// The classes whose components are `target`s, among those that have components now.
const std::vector<ComponentClass*>& MatchesOf(ComponentClass& target) {
    auto& s = S();
    const auto id = static_cast<size_t>(target.Id());
    if (s.Searches.size() <= id) s.Searches.resize(id + 1);
    Search& search = s.Searches[id];
    for (; search.SeenChecked < s.Seen.size(); ++search.SeenChecked)
        search.Pending.push_back(s.Seen[search.SeenChecked]);
    std::erase_if(search.Pending, [&](ComponentClass* cls) {
        SceneComponent* sample = s.ByClass[static_cast<size_t>(cls->Id())].FirstLive();
        if (!sample) return false;
        if (cls->Is(target, sample)) search.Matches.push_back(cls);
        return true;
    });
    return search.Matches;
}

}  // namespace

// Listed components are alive (see IsListedActiveAndEnabled): only null slots and inactive ones are left out.
bool ComponentRegistry::Counts(const SceneComponent* c, bool includeInactive) {
    return c && (includeInactive || c->IsListedActiveAndEnabled());
}

void ComponentRegistry::Add(SceneComponent* component) {
    auto& s = S();
    ++s_changes;
    ComponentClass& cls = *component->_class;
    s.All.Put(component, component->_registrySlot[AllList]);
    const auto id = static_cast<size_t>(cls.Id());
    if (s.ByClass.size() <= id) s.ByClass.resize(id + 1);
    Slots& ofClass = s.ByClass[id];
    if (!ofClass.Seen) {
        ofClass.Seen = true;
        s.Seen.push_back(&cls);
    }
    ofClass.Put(component, component->_registrySlot[ClassList]);
    for (int k = 0; k < ComponentCallbackCount; ++k) {
        size_t& slot = component->_registrySlot[CallbackList(k)];
        if (cls.Overrides(static_cast<ComponentCallback>(k)))
            s.Callbacks[k].Put(component, slot);
        else
            slot = SceneComponent::NotListed;
    }
}

void ComponentRegistry::Remove(SceneComponent* component) {
    auto& s = S();
    if (!s.All.Take(component, component->_registrySlot[AllList])) return;
    ++s_changes;
    const auto id = static_cast<size_t>(component->_class->Id());
    Slots& ofClass = s.ByClass[id];
    if (ofClass.Take(component, component->_registrySlot[ClassList]) && ofClass.Holes == 1)
        s.ClassesWithHoles.push_back(id);
    for (int k = 0; k < ComponentCallbackCount; ++k)
        s.Callbacks[k].Take(component, component->_registrySlot[CallbackList(k)]);
}

const std::vector<SceneComponent*>& ComponentRegistry::All() { return S().All.Items; }

const std::vector<SceneComponent*>& ComponentRegistry::WithCallback(ComponentCallback callback) {
    return S().Callbacks[static_cast<int>(callback)].Items;
}

void ComponentRegistry::Compact() {
    auto& s = S();
    if (s.All.Holes == 0) return;
    s.All.Close([](SceneComponent* c) -> size_t& { return c->_registrySlot[AllList]; });
    for (int k = 0; k < ComponentCallbackCount; ++k)
        s.Callbacks[k].Close([k](SceneComponent* c) -> size_t& { return c->_registrySlot[CallbackList(k)]; });
    for (size_t id : s.ClassesWithHoles)
        s.ByClass[id].Close([](SceneComponent* c) -> size_t& { return c->_registrySlot[ClassList]; });
    s.ClassesWithHoles.clear();
}

void ComponentRegistry::Reset() {
    S() = State();
    ++s_changes;
}

SceneComponent* ComponentRegistry::FindFirstOf(ComponentClass& target, bool includeInactive) {
    auto& s = S();
    SceneComponent* best = nullptr;
    // Each class list is in registry order: its first match competes with the other classes' first matches.
    for (ComponentClass* cls : MatchesOf(target)) {
        for (SceneComponent* c : s.ByClass[static_cast<size_t>(cls->Id())].Items) {
            if (!c) continue;
            if (best && Order(c) > Order(best)) break;
            if (!Counts(c, includeInactive)) continue;
            best = c;
            break;
        }
    }
    return best;
}

const std::vector<SceneComponent*>& ComponentRegistry::FindAllOf(ComponentClass& target, bool includeInactive) {
    auto& s = S();
    auto& found = s.Found;
    found.clear();
    const auto& matches = MatchesOf(target);
    if (matches.size() == 1) {
        for (SceneComponent* c : s.ByClass[static_cast<size_t>(matches[0]->Id())].Items)
            if (Counts(c, includeInactive)) found.push_back(c);
        return found;
    }
    // Each class list is in registry order already: a few are merged by taking the earliest head each time, many
    // (a search for a wide base) are joined and sorted.
    if (matches.size() > MergedAtMost) {
        for (ComponentClass* cls : matches)
            for (SceneComponent* c : s.ByClass[static_cast<size_t>(cls->Id())].Items)
                if (Counts(c, includeInactive)) found.push_back(c);
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return Order(a) < Order(b); });
        return found;
    }
    if (matches.empty()) return found;
    auto settle = [](Cursor& cursor) {
        const auto& items = *cursor.Items;
        while (cursor.At < items.size() && !items[cursor.At]) ++cursor.At;
        cursor.HeadOrder = cursor.At < items.size() ? Order(items[cursor.At]) : Cursor::End;
    };
    auto& cursors = s.Cursors;
    cursors.clear();
    for (ComponentClass* cls : matches) {
        cursors.push_back({&s.ByClass[static_cast<size_t>(cls->Id())].Items, 0, 0});
        settle(cursors.back());
    }
    for (;;) {
        Cursor* first = &cursors.front();
        for (Cursor& cursor : cursors)
            if (cursor.HeadOrder < first->HeadOrder) first = &cursor;
        if (first->HeadOrder == Cursor::End) break;
        SceneComponent* c = (*first->Items)[first->At++];
        settle(*first);
        if (Counts(c, includeInactive)) found.push_back(c);
    }
    return found;
}

}  // namespace Engine
