// Sends frames of TUIO 1.1 touch cursors to UDP port $TUIO_PORT (TUIO's usual 3333 when it
// is not set) of 127.0.0.1, where Qt's tuiotouch plugin (QT_QPA_GENERIC_PLUGINS=
// tuiotouch:udp=PORT) listens and turns them into touch events of the focused window.
// Positions are fractions of that window's width and height.
//
// Usage: kb_tuio_send FSEQ [ID:X:Y ...] [/ [ID:X:Y ...]] ...
//   FSEQ   the first frame's number; each frame must have a higher one than the last, and the
//          frames after "/" take the next numbers
//   ID:X:Y a finger down at (X, Y); fingers of the frame before missing from a frame are lifted
// Frames separated by "/" go 10 ms apart from this one process, so that fingers meant to come
// together do, however busy the machine is.
//
// A frame is one OSC bundle of three /tuio/2Dcur messages: alive (the ids down), one set per
// finger (id, x, y, no motion), fseq.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void putInt(Bytes& b, int32_t v) {
    const uint32_t u = htonl(uint32_t(v));
    const auto* p = reinterpret_cast<const uint8_t*>(&u);
    b.insert(b.end(), p, p + 4);
}
void putFloat(Bytes& b, float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    putInt(b, v);
}
// An OSC string: its bytes, a NUL, and NULs up to a multiple of four.
void putString(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    do b.push_back(0);
    while (b.size() % 4 != 0);
}

struct Finger {
    int id;
    float x, y;
};

// One OSC message with its size before it, as a bundle element.
void putElement(Bytes& bundle, const Bytes& message) {
    putInt(bundle, int32_t(message.size()));
    bundle.insert(bundle.end(), message.begin(), message.end());
}

}  // namespace

// One frame as an OSC bundle.
Bytes frameBundle(int frame, const std::vector<Finger>& fingers) {
    Bytes bundle;
    putString(bundle, "#bundle");
    putInt(bundle, 0);  // time tag: immediately
    putInt(bundle, 1);

    Bytes alive;
    putString(alive, "/tuio/2Dcur");
    std::string types = ",s";
    types.append(fingers.size(), 'i');
    putString(alive, types);
    putString(alive, "alive");
    for (const Finger& f : fingers) putInt(alive, f.id);
    putElement(bundle, alive);

    for (const Finger& f : fingers) {
        Bytes set;
        putString(set, "/tuio/2Dcur");
        putString(set, ",sifffff");
        putString(set, "set");
        putInt(set, f.id);
        putFloat(set, f.x);
        putFloat(set, f.y);
        putFloat(set, 0);  // motion x
        putFloat(set, 0);  // motion y
        putFloat(set, 0);  // acceleration
        putElement(bundle, set);
    }

    Bytes fseq;
    putString(fseq, "/tuio/2Dcur");
    putString(fseq, ",si");
    putString(fseq, "fseq");
    putInt(fseq, frame);
    putElement(bundle, fseq);
    return bundle;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FSEQ [ID:X:Y ...] [/ [ID:X:Y ...]] ...\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<Finger>> frames(1);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "/") == 0) {
            frames.emplace_back();
            continue;
        }
        Finger f{};
        if (std::sscanf(argv[i], "%d:%f:%f", &f.id, &f.x, &f.y) != 3) {
            std::fprintf(stderr, "not ID:X:Y: %s\n", argv[i]);
            return 2;
        }
        frames.back().push_back(f);
    }

    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) {
        std::perror("socket");
        return 1;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    const char* port = std::getenv("TUIO_PORT");
    to.sin_port = htons(uint16_t(port ? std::atoi(port) : 3333));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int first = std::atoi(argv[1]);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Bytes bundle = frameBundle(first + int(i), frames[i]);
        const ssize_t sent = sendto(sock, bundle.data(), bundle.size(), 0,
                                    reinterpret_cast<const sockaddr*>(&to), sizeof to);
        if (sent != ssize_t(bundle.size())) {
            std::perror("sendto");
            close(sock);
            return 1;
        }
    }
    close(sock);
    return 0;
}
