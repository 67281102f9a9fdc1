// Templates of the question protocol (included by Question.h).
#pragma once

#include "context/Sound.h"
#include "context/TestDisplay.h"
#include "engine/Test.h"
#include "geo/Area.h"

template <class T, class L, class P, class M>
void cQuestion::BindHooks(T* self, L left, P paint, M move) {
    cTest::Display->SetLeftButtonHook(self, left);
    cTest::Display->SetPaintHook(self, paint);
    cTest::Display->SetMouseMoveHook(self, move);
    cTest::Display->SetKeyPoints(self->KeyCandidates());
}

template <class T>
bool cQuestion::JudgeAmong(int16_t& hover, const std::vector<T*>& candidates, cArea* target,
                           int16_t x, int16_t y) {
    if (!JudgeClick(AnyHit(candidates, x, y), target && target->HitTest(x, y))) return false;
    Unlight(hover, candidates);
    return true;
}

template <class T>
void TrackHover(int16_t& hover, const std::vector<T*>& candidates, int16_t x, int16_t y) {
    auto at = [&](int16_t i) { return candidates[static_cast<size_t>(i)]; };
    if (hover != -1 && at(hover) && at(hover)->HitTest(x, y)) return;
    int16_t found = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i] && candidates[i]->HitTest(x, y)) {
            found = static_cast<int16_t>(i);
            break;
        }
    }
    if (found == -1) {
        if (hover != -1 && at(hover)) at(hover)->DrawNormal();
        hover = -1;
        return;
    }
    if (found == hover) return;
    if (hover != -1 && at(hover)) at(hover)->DrawNormal();
    hover = found;
    if (cTest::InterfaceSoundsOn) cTest::ClickSound->Play(true);
    at(found)->DrawHighlighted();
}

template <class T>
void Unlight(int16_t& hover, const std::vector<T*>& candidates) {
    if (hover >= 0 && static_cast<size_t>(hover) < candidates.size() &&
        candidates[static_cast<size_t>(hover)])
        candidates[static_cast<size_t>(hover)]->DrawNormal();
    hover = -1;
}
