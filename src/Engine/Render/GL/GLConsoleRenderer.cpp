/*
 * Passes Dear ImGui's draw data to its OpenGL 3 backend, which this object starts and shuts down,
 * and aims it at the renderer's screen framebuffer.
 */
#include "Engine/Render/GL/GLConsoleRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "Engine/Render/GL/GLRenderer.h"

namespace Engine {

GLConsoleRenderer::GLConsoleRenderer() { ImGui_ImplOpenGL3_Init("#version 330 core"); }

GLConsoleRenderer::~GLConsoleRenderer() { ImGui_ImplOpenGL3_Shutdown(); }

void GLConsoleRenderer::BeginFrame() { ImGui_ImplOpenGL3_NewFrame(); }

void GLConsoleRenderer::Draw(GLRenderer& renderer, ImDrawData* data) {
    // No screen framebuffer exists until a frame has drawn a pass without its own target.
    if (!data || !renderer.ScreenFramebuffer()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.ScreenFramebuffer());
    glViewport(0, 0, renderer.ScreenPictureWidth(), renderer.ScreenPictureHeight());
    ImGui_ImplOpenGL3_RenderDrawData(data);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Engine
