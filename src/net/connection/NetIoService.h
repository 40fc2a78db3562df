#pragma once
// The I/O threads of the game-server sockets: one process-wide Asio context run by a small pool.
//
// Started at first use and never torn down: sessions may still hold pending handlers while the
// process exits, and a context destroyed under them would run those handlers' destructors against
// freed services.
#include <asio/io_context.hpp>

namespace stalwyn {

class NetIoService {
public:
    /// The shared context; starts the pool threads on first use. Any thread.
    static asio::io_context& Context();
};

}  // namespace stalwyn
