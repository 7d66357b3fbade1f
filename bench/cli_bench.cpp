// varnel-pal converting one 16-colour file, the whole process from exec to
// exit, beside /bin/true measured in the same run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

// Starts program with its output thrown away and waits for it to end.
void SpawnAndWait(benchmark::State& state, char* const argv[])
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (::posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) != 0
            || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run to a clean exit");
            break;
        }
    }
    ::posix_spawn_file_actions_destroy(&actions);
}

void BM_TrueProcess(benchmark::State& state)
{
    char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
    SpawnAndWait(state, argv);
}
BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_VarnelPalProcess(benchmark::State& state)
{
    char* const argv[] = {const_cast<char*>(VARNEL_PAL),
                          const_cast<char*>(VARNEL_FIXTURES_DIR "/arne16_jasc.pal"), nullptr};
    SpawnAndWait(state, argv);
}
BENCHMARK(BM_VarnelPalProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
