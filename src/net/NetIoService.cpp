#include "net/NetIoService.h"

#include <exception>
#include <string>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>

#include "platform/engine/Console.h"

namespace stalwyn {
namespace {

constexpr int kPoolThreads = 2;

struct Pool {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    std::vector<std::thread> threads;

    Pool() {
        for (int i = 0; i < kPoolThreads; ++i) threads.emplace_back([this] { Run(); });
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

}  // namespace

asio::io_context& NetIoService::Context() {
    static Pool* pool = new Pool();  // deliberately never destroyed, see the header
    return pool->context;
}

}  // namespace stalwyn
