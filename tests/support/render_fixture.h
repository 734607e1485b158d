// A test of drawing: no images and the default draw state before and after, a 16 x 16 back buffer.
#pragma once

#include <gtest/gtest.h>

#include "platform/handles.h"
#include "platform/render_internal.h"

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseAllImages();
        ResetRenderState();
        ResizeBackBuffer(16, 16);
    }
    void TearDown() override {
        ReleaseAllImages();
        ResetRenderState();
    }
};
