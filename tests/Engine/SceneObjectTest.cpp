#include "Engine/SceneObject.h"

#include <gtest/gtest.h>

#include "Support/EngineTest.h"

TEST_F(EngineTest, Placeholder) { EXPECT_TRUE(Engine::SceneObject::Create("a")); }
