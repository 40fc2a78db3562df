#include "net/connection/NetIoService.h"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <string>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>

#include "platform/device/Console.h"

namespace stalwyn {
namespace {

constexpr int kPoolThreads = 2;

struct Pool {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    std::vector<std::thread> threads;

    Pool() {
        // The pool lives until exit, but its threads must not: a handler still running during
        // static destruction would use error categories that are already gone. Construct the
        // categories first, so they are destroyed after the exit hook registered below has
        // stopped and joined the threads (static destruction runs in reverse order).
        (void)std::system_category();
        (void)std::generic_category();
        (void)asio::error::get_system_category();
        (void)asio::error::get_netdb_category();
        (void)asio::error::get_addrinfo_category();
        (void)asio::error::get_misc_category();
        for (int i = 0; i < kPoolThreads; ++i) threads.emplace_back([this] { Run(); });
    }

    void Stop() {
        work.reset();
        context.stop();
        for (auto& t : threads)
            if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
    }

    void Run() {
        // A handler that throws must not take an I/O thread down with it.
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                engine::Console::LogException(e);
            } catch (...) {
                engine::Console::LogError("net: unknown error in an I/O handler");
            }
        }
    }
};

Pool* gPool = nullptr;

}  // namespace

asio::io_context& NetIoService::Context() {
    static Pool* pool = [] {
        gPool = new Pool();  // deliberately never destroyed, see the header
        std::atexit([] { gPool->Stop(); });
        return gPool;
    }();
    return pool->context;
}

}  // namespace stalwyn
