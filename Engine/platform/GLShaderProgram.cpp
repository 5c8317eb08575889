/*
 * Builds the OpenGL device's single shader program from the two embedded GLSL 3.30 sources.
 * Compile turns each stage into a shader, printing the info log and returning 0 when it fails; the
 * two shaders are then linked, the matrix uniform's location is kept and the sampler is fixed to
 * unit 0. Release deletes the program, while Forget only clears the name and location, so a
 * program lost with its context is never deleted in another. Use must come before
 * SetWorldViewProj, because the matrix goes to the program in use.
 */
#include "platform/GLShaderProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "ZEP/Diagnostics.h"

namespace ZEP::platform {

namespace {

const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec2 inTexCoord;
uniform mat4 worldViewProj;
out vec4 color;
out vec2 texCoord;
void main() {
  gl_Position = worldViewProj * vec4(inPosition, 1.0);
  color = inColor;
  texCoord = inTexCoord;
}
)";

const char* const kFragmentSource = R"(#version 330 core
in vec4 color;
in vec2 texCoord;
uniform sampler2D diffuseTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(diffuseTexture, texCoord) * color;
}
)";

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating NUL, and the c_str() at the return cuts the copy
  // there, so a length of 0 or 1 yields an empty string.
  std::string log(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.c_str();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
  return log.c_str();
}

GLuint Compile(GLenum kind, const char* source, const char* what) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    PrintError("The %s shader of the device does not compile: %s", what, ShaderLog(shader).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool CGLShaderProgram::Build() {
  // Deleting any earlier program first keeps a rebuild from leaking it. After any failure below,
  // Program stays 0, so IsBuilt is false.
  Release();
  GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexSource, "vertex");
  if (vertex == 0) return false;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentSource, "fragment");
  if (fragment == 0) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting the shaders here only flags them: GL frees them once the program that holds them is
  // deleted, so no shader name needs keeping.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    PrintError("The shader program of the device does not link: %s", ProgramLog(program).c_str());
    glDeleteProgram(program);
    return false;
  }
  Program = program;
  WorldViewProjLocation = glGetUniformLocation(program, "worldViewProj");
  // glUniform1i writes to the program in use, so the sampler can be set only after this call.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "diffuseTexture"), 0);
  // The device links no other program: the driver may drop its compiler's built-in library
  // (about 6 MB with Mesa) until a reset builds the program again.
  glReleaseShaderCompiler();
  return true;
}

void CGLShaderProgram::Release() {
  if (Program != 0) glDeleteProgram(Program);
  Forget();
}

void CGLShaderProgram::Forget() {
  Program = 0;
  WorldViewProjLocation = -1;
}

void CGLShaderProgram::Use() const { glUseProgram(Program); }

void CGLShaderProgram::SetWorldViewProj(const float* matrix) const {
  glUniformMatrix4fv(WorldViewProjLocation, 1, GL_FALSE, matrix);
}

}  // namespace ZEP::platform
