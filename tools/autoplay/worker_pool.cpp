#include "worker_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "play_record.h"

namespace autoplay {
namespace {

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads lines from a descriptor, keeping a partial line for the next read.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    // False at the end of the stream (or an error); otherwise appends the complete lines read.
    bool Read(std::vector<std::string>& lines) {
        char chunk[4096];
        ssize_t n;
        do {
            n = read(fd_, chunk, sizeof chunk);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        partial_.append(chunk, static_cast<size_t>(n));
        for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
            lines.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
        return true;
    }

private:
    int fd_;
    std::string partial_;
};

// The worker's side: a job number per line in, "<job> <result>" per line out, until the end.
[[noreturn]] void WorkerMain(const std::vector<PlayJob>& jobs, const PlayFunction& play, int in, int out) {
    plat::Log::SetEchoToStderr(false);
    LineReader reader(in);
    std::vector<std::string> lines;
    while (reader.Read(lines)) {
        for (const std::string& line : lines) {
            size_t job = std::strtoull(line.c_str(), nullptr, 10);
            if (job >= jobs.size()) std::exit(3);
            PlayResult result = play(jobs[job]);
            if (!WriteAll(out, plat::Format("%zu %s\n", job, EncodeResult(result).c_str()))) std::exit(4);
        }
        lines.clear();
    }
    // A normal exit, so that a leak check of a sanitizer build runs and can fail the worker.
    std::exit(0);
}

std::string DescribeStatus(int status) {
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        return plat::Format("killed by signal %d (%s)", sig, strsignal(sig));
    }
    if (WIFEXITED(status)) return plat::Format("exited with status %d", WEXITSTATUS(status));
    return "stopped";
}

struct Worker {
    pid_t pid = -1;
    int toWorker = -1;
    int fromWorker = -1;
    std::optional<size_t> job;
    LineReader reader{-1};
};

class Pool {
public:
    Pool(const std::vector<PlayJob>& jobs, const PlayFunction& play, const ResultHandler& onResult)
        : jobs_(jobs), play_(play), onResult_(onResult) {
        outcome_.results.resize(jobs.size());
    }

    PoolOutcome Run(int workers) {
        for (int i = 0; i < workers && next_ < jobs_.size(); ++i) Spawn();
        while (!workers_.empty()) Wait();
        return std::move(outcome_);
    }

private:
    void Spawn() {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) {
            std::perror("autoplay: pipe");
            std::exit(1);
        }
        std::fflush(nullptr);  // nothing buffered is written twice
        pid_t pid = fork();
        if (pid < 0) {
            std::perror("autoplay: fork");
            std::exit(1);
        }
        if (pid == 0) {
            for (const Worker& w : workers_) {
                close(w.toWorker);
                close(w.fromWorker);
            }
            close(down[1]);
            close(up[0]);
            WorkerMain(jobs_, play_, down[0], up[1]);
        }
        close(down[0]);
        close(up[1]);
        Worker w;
        w.pid = pid;
        w.toWorker = down[1];
        w.fromWorker = up[0];
        w.reader = LineReader(up[0]);
        workers_.push_back(std::move(w));
        GiveWork(workers_.back());
    }

    // The next job, or the end of its input when none is left.
    void GiveWork(Worker& w) {
        if (next_ < jobs_.size() && WriteAll(w.toWorker, plat::Format("%zu\n", next_))) {
            w.job = next_++;
            return;
        }
        close(w.toWorker);
        w.toWorker = -1;
    }

    void Wait() {
        std::vector<pollfd> fds;
        for (const Worker& w : workers_) fds.push_back({w.fromWorker, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) return;
            std::perror("autoplay: poll");
            std::exit(1);
        }
        for (size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            std::vector<std::string> lines;
            bool open = workers_[i].reader.Read(lines);
            for (const std::string& line : lines) TakeResult(workers_[i], line);
            if (!open) Bury(i);
        }
    }

    void TakeResult(Worker& w, const std::string& line) {
        size_t space = line.find(' ');
        std::optional<PlayResult> result =
            space == std::string::npos ? std::nullopt : DecodeResult(line.substr(space + 1));
        size_t job = std::strtoull(line.c_str(), nullptr, 10);
        if (!result || !w.job || job != *w.job) {
            std::fprintf(stderr, "autoplay: a worker wrote a line that is no result: %s\n", line.c_str());
            return;
        }
        outcome_.results[job] = *result;
        onResult_(job, *result);
        w.job.reset();
        GiveWork(w);
    }

    // The worker's output has ended: it exited or died. Plays still waiting get a new worker.
    void Bury(size_t i) {
        Worker w = std::move(workers_[i]);
        workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (w.toWorker >= 0) close(w.toWorker);
        close(w.fromWorker);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !w.job;
        if (!clean) outcome_.deaths.push_back({w.job, DescribeStatus(status)});
        if (next_ < jobs_.size()) Spawn();
    }

    const std::vector<PlayJob>& jobs_;
    const PlayFunction& play_;
    const ResultHandler& onResult_;
    std::vector<Worker> workers_;
    size_t next_ = 0;
    PoolOutcome outcome_;
};

}  // namespace

PoolOutcome RunInWorkers(const std::vector<PlayJob>& jobs, int workers, const PlayFunction& play,
                         const ResultHandler& onResult) {
    // A worker that is gone makes writing to it fail, not end the parent.
    signal(SIGPIPE, SIG_IGN);
    return Pool(jobs, play, onResult).Run(workers);
}

}  // namespace autoplay
