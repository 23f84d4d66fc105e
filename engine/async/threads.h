// The main thread and the thread pool, and how work gets to each.
#pragma once

#include <functional>

namespace Engine {

// A small number that names the calling thread for as long as the process lives.
int CurrentThreadId();

namespace MainThread {

// Makes the calling thread the main one. Until then it is the thread that started the process.
void Claim();
bool IsCurrent();

// Queues `job` for the start of the next frame. Any thread may post; jobs run in posting order.
void Post(std::function<void()> job);

// Runs the jobs posted so far. Those that they post wait for the next call.
void RunPosted();
void DropPosted();

}  // namespace MainThread

namespace ThreadPool {

// Runs `job` on a worker. Workers are started as they are needed, up to a fixed number, so a job
// must never wait for another job.
void Post(std::function<void()> job);

// Waits for every posted job and ends the workers.
void Join();

}  // namespace ThreadPool

}  // namespace Engine
