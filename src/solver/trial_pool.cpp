/*
 * Spreads trials over forked copies of the process and gathers their outcomes over socket pairs.
 * The constructor makes the copies, which loop in serve until their socket closes; play deals out
 * the settings, reads the answers back and plays here whatever got none. Both directions use
 * single text lines, so each writer and its reader must keep the same fields in the same order.
 */
#include "solver/trial_pool.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {
// One message a line: a trial's settings one way, its outcome the other.
std::string settingsLine(const TrialSettings& s) {
  std::ostringstream out;
  // Seventeen significant digits bring a double back from text unchanged, so a worker plays with
  // the same waits as this process would.
  out.precision(17);
  out << s.style.waitForPassengerSeconds << ' ' << s.style.waitEmptySeconds << ' ' << s.frameLimit << ' '
      << s.choices.size();
  for (const auto& [decision, option] : s.choices) out << ' ' << decision << ' ' << option;
  return out.str() + "\n";
}

bool readSettings(const std::string& line, TrialSettings& s) {
  std::istringstream in(line);
  size_t choices = 0;
  if (!(in >> s.style.waitForPassengerSeconds >> s.style.waitEmptySeconds >> s.frameLimit >> choices)) return false;
  // The count read before tells how many pairs follow; a line that ends too early is refused.
  s.choices.clear();
  for (size_t i = 0; i < choices; ++i) {
    int decision = 0, option = 0;
    if (!(in >> decision >> option)) return false;
    s.choices[decision] = option;
  }
  return true;
}

std::string outcomeLine(const Outcome& o) {
  std::ostringstream out;
  out.precision(17);
  // The stop text goes last because it may hold spaces: the reader takes the rest of the line for
  // it. It must not contain a line break, which would end the message.
  out << o.won << ' ' << o.frames << ' ' << o.secondsLeft << ' ' << o.hats << ' ' << o.propellerHat << ' '
      << o.delivered << ' ' << o.playSeconds << ' ' << o.stop;
  return out.str() + "\n";
}

bool readOutcome(const std::string& line, Outcome& o) {
  std::istringstream in(line);
  if (!(in >> o.won >> o.frames >> o.secondsLeft >> o.hats >> o.propellerHat >> o.delivered >> o.playSeconds))
    return false;
  std::getline(in, o.stop);
  if (!o.stop.empty() && o.stop[0] == ' ') o.stop.erase(0, 1);
  return true;
}

// Reads a byte at a time so that nothing beyond the line break is taken from the socket; there is
// no buffer to keep it for the next call. False means the other end closed or the read failed.
bool readLine(int fd, std::string& line) {
  line.clear();
  char c;
  while (true) {
    ssize_t n = ::read(fd, &c, 1);
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

// A send may accept just part of the text, so the loop goes on from where it stopped.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

TrialPool::TrialPool(int workers, Play play) : play_(std::move(play)) {
  // An empty worker list is what makes play and width work in this process alone.
  if (workers <= 1) return;
  std::fflush(nullptr);  // a copy must not print what this process has not yet
  for (int i = 0; i < workers; ++i) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) break;
    int pid = ::fork();
    if (pid == 0) {
      ::close(ends[0]);
      // The copy inherits this process's ends of the earlier workers' sockets. Closing them leaves
      // the parent as the one holder, so those workers see the end as soon as it closes its side.
      for (const Worker& w : workers_) ::close(w.socket);
      serve(ends[1]);
      ::_exit(0);  // nothing of this process's own leaving (files, buffers) belongs to a copy
    }
    ::close(ends[1]);
    if (pid < 0) {
      ::close(ends[0]);
      // The workers made so far are kept, and the pool is just narrower.
      break;
    }
    workers_.push_back({pid, ends[0]});
  }
  if (workers_.size() == 1) {  // one copy is no gain over playing here
    ::close(workers_[0].socket);
    ::waitpid(workers_[0].pid, nullptr, 0);
    workers_.clear();
  }
}

TrialPool::~TrialPool() {
  for (const Worker& w : workers_) ::close(w.socket);  // the worker reads the end and leaves
  for (const Worker& w : workers_) ::waitpid(w.pid, nullptr, 0);
}

void TrialPool::serve(int socket) {
  std::string line;
  while (readLine(socket, line)) {
    // The fields that settingsLine doesn't send keep their defaults here, so play_ has to supply
    // the run settings and hazards itself.
    TrialSettings settings;
    Outcome outcome;
    if (readSettings(line, settings)) outcome = play_(settings);
    else outcome.stop = "a trial's settings could not be read";
    if (!writeAll(socket, outcomeLine(outcome))) return;
  }
}

std::vector<Outcome> TrialPool::play(const std::vector<TrialSettings>& trials) {
  std::vector<Outcome> outcomes(trials.size());
  std::vector<bool> answered(trials.size(), false);
  if (!workers_.empty()) {
    // Trial i goes to worker i mod n; each worker answers in the order it was sent.
    std::vector<bool> sent(trials.size(), false);
    // With 3 workers, trials 0 and 3 go to worker 0, and its first answer belongs to trial 0.
    for (size_t i = 0; i < trials.size(); ++i)
      sent[i] = writeAll(workers_[i % workers_.size()].socket, settingsLine(trials[i]));
    for (size_t i = 0; i < trials.size(); ++i) {
      std::string line;
      // No answer is awaited for a trial that could not be sent. If an outcome is read halfway and
      // then refused, the replay below overwrites it.
      answered[i] = sent[i] && readLine(workers_[i % workers_.size()].socket, line) && readOutcome(line, outcomes[i]);
    }
  }
  // What no worker answered is played here.
  for (size_t i = 0; i < trials.size(); ++i)
    if (!answered[i]) outcomes[i] = play_(trials[i]);
  return outcomes;
}
