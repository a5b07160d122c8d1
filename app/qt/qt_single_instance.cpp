#include "qt_single_instance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>
#include <utility>

#include "lock_file_mutex.h"

namespace qtbackend {
namespace {

const QByteArray kRequest = "forward\n";
constexpr int kAskTimeoutMs = 500;

// Beside the lock file, in the private folder: only this user can reach it.
QString SocketPath(const std::string& folder, const platform::Text& name) {
  return QFile::decodeName(
      QByteArray::fromStdString(folder + "/" + posix::SafeFileName(name) + ".socket"));
}

// The server goes before the lock, so its socket file is removed while it is still ours.
class HeldMutex final : public platform::NamedMutex {
 public:
  HeldMutex(std::unique_ptr<platform::NamedMutex> lock, std::unique_ptr<QLocalServer> server)
      : lock_(std::move(lock)), server_(std::move(server)) {}

 private:
  std::unique_ptr<platform::NamedMutex> lock_;
  std::unique_ptr<QLocalServer> server_;
};

void Serve(QLocalServer& server, const std::function<void()>& bringForward) {
  QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, bringForward] {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, bringForward] {
        if (!socket->canReadLine() && socket->bytesAvailable() < kRequest.size()) return;
        if (socket->read(kRequest.size()) == kRequest) bringForward();
        socket->disconnectFromServer();
      });
    }
  });
}

}  // namespace

platform::MutexResult CreateNamedMutex(const platform::Text& name,
                                       std::function<void()> bringForward) {
  const auto folder = posix::PrivateFolder();
  if (!folder) return {platform::MutexState::Failed, nullptr};
  auto result = posix::CreateLockFileMutex(*folder, name);
  if (result.state != platform::MutexState::Created) return result;
  const QString path = SocketPath(*folder, name);
  // We hold the lock, so a socket file left there is a dead holder's.
  QLocalServer::removeServer(path);
  auto server = std::make_unique<QLocalServer>();
  Serve(*server, bringForward);
  // Without the channel the lock still keeps later instances out; they just cannot call us.
  server->listen(path);
  result.handle = std::make_unique<HeldMutex>(std::move(result.handle), std::move(server));
  return result;
}

void AskPreviousInstanceForward(const platform::Text& name) {
  const auto folder = posix::PrivateFolder();
  if (!folder) return;
  const QDeadlineTimer deadline(kAskTimeoutMs);
  QLocalSocket socket;
  socket.connectToServer(SocketPath(*folder, name));
  if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return;
  socket.write(kRequest);
  socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
  socket.disconnectFromServer();
}

}  // namespace qtbackend
