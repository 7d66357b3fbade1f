#pragma once

#include <gtest/gtest.h>

#include "core/palette_editor.h"
#include "tests/core/fake_editor_controls.h"

// An editor wired to the fake window, just after start-up.
class EditorFixture : public testing::Test {
protected:
    EditorFixture() { Controls.Editor = &Editor; }
    void SetUp() override { Editor.Load(); }

    // A click on swatch i, in its middle.
    void Select(int index) { Editor.SelectAt(static_cast<float>(32 * index + 15)); }

    const PalEntry& Entry(int index) const { return Editor.GetPals()[static_cast<std::size_t>(index)]; }

    FakeEditorControls Controls;
    PaletteEditor Editor{Controls};
};
