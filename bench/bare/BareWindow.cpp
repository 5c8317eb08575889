// The floor a game window is measured against: an SDL2 window of 1366 x 768 with an OpenGL 3.3
// core context and nothing else, cleared and presented every 16 ms with 1 ms sleeps between polls.
// It links SDL2 and the GL loader only, so that its resident size holds no byte of the game.
//   bench_bare_window <seconds>   prints "ready" after its first frame and ends 2 + seconds + 2
//                                 seconds later (the settling time, the window and a margin).
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr Uint32 kFrameMilliseconds = 16;
constexpr double kSettleSeconds = 2.0;
constexpr double kMarginSeconds = 2.0;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_bare_window <seconds>\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1366, 768,
                                        SDL_WINDOW_OPENGL);
  if (window == nullptr) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return 1;
  SDL_GL_SetSwapInterval(0);

  const Uint32 length = static_cast<Uint32>((kSettleSeconds + seconds + kMarginSeconds) * 1000.0);
  Uint32 first = 0, last = 0;
  bool drawn = false, running = true;
  while (running) {
    SDL_Event event;
    if (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
    } else {
      SDL_Delay(1);
    }
    const Uint32 now = SDL_GetTicks();
    if (drawn && now - first >= length) break;
    if (drawn && now - last < kFrameMilliseconds) continue;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    last = now;
    if (!drawn) {
      drawn = true;
      first = now;
      std::printf("ready\n");
      std::fflush(stdout);
    }
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
