// The extension tamrel._tamrel: Tamrel's C++ face (tamrel/tamrel.h) in
// numpy arrays, bytes and Python's own errors. The package around it
// (tamrel/) turns the many shapes of a Python caller's input into the plain
// arrays and numbers taken here, and says what was wrong with the rest.
// Every call that works releases the GIL while it works.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <tamrel/tamrel.h>

namespace py = pybind11;

namespace {

using Numbers = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Counts = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;
using Indices = py::array_t<py::ssize_t>;
using XY = std::array<double, 2>;

// XY comes from pybind11's std::array caster, which takes a sequence of exactly two numbers, so
// both elements are there to read.
tamrel::Point pointOf(const XY& xy)
{
    return tamrel::Point{xy[0], xy[1]};
}

// The polygons whose corners stand one after another in `corners` (K x 2),
// `counts[i]` of them for polygon i.
std::vector<tamrel::Polygon> polygonsOf(const Numbers& corners, const Counts& counts)
{
    // The views below do no bounds checks when they are read, so the width of 2 has to be settled
    // here; a K x 1 array would otherwise be read past its rows.
    if (corners.ndim() != 2 || corners.shape(1) != 2 || counts.ndim() != 1) {
        throw py::value_error("the corners must be a K x 2 array and the counts a vector");
    }
    const auto xy = corners.unchecked<2>();
    const auto count = counts.unchecked<1>();
    std::vector<tamrel::Polygon> polygons(static_cast<std::size_t>(count.shape(0)));
    py::ssize_t next = 0;
    for (py::ssize_t i = 0; i < count.shape(0); ++i) {
        // Comparing with the corners still left, not with a running sum, keeps a huge count from
        // overflowing. With 7 corners, counts {4, 3} pass as 4 <= 7 and 3 <= 3, while {4, 4} fail
        // at the second, 4 > 3. A count of 0 passes and gives an empty polygon.
        if (count(i) < 0 || count(i) > xy.shape(0) - next) {
            throw py::value_error("the counts do not add up to the corners");
        }
        tamrel::Polygon& polygon = polygons[static_cast<std::size_t>(i)];
        for (std::int64_t k = 0; k < count(i); ++k, ++next) {
            polygon.push_back(tamrel::Point{xy(next, 0), xy(next, 1)});
        }
    }
    // Corners left over are refused too: 7 corners with counts {4, 2} end with next at 6.
    if (next != xy.shape(0)) {
        throw py::value_error("the counts do not add up to the corners");
    }
    return polygons;
}

// The obstacles of the rings in `corners` and `ringCounts`: obstacle i has
// 1 + holeCounts[i] rings one after another, its outline, then its holes.
std::vector<tamrel::Obstacle> obstaclesOf(const Numbers& corners, const Counts& ringCounts, const Counts& holeCounts)
{
    // The rings are checked against the corners first, so from here on only whole rings are dealt
    // out.
    const std::vector<tamrel::Polygon> rings = polygonsOf(corners, ringCounts);
    if (holeCounts.ndim() != 1) {
        throw py::value_error("the hole counts must be a vector");
    }
    const auto holes = holeCounts.unchecked<1>();
    std::vector<tamrel::Obstacle> obstacles;
    std::size_t next = 0;
    for (py::ssize_t i = 0; i < holes.shape(0); ++i) {
        // The 1 added is the outline, so an obstacle without holes still needs a ring left. next
        // never passes rings.size(), which keeps the unsigned subtraction from wrapping. With 3
        // rings and hole counts {1, 0}, obstacle 0 takes ring 0 as outline and ring 1 as hole, and
        // obstacle 1 takes ring 2.
        if (holes(i) < 0 || static_cast<std::size_t>(holes(i)) + 1 > rings.size() - next) {
            throw py::value_error("the hole counts do not add up to the rings");
        }
        tamrel::Obstacle obstacle(rings[next++]);
        for (std::int64_t h = 0; h < holes(i); ++h) {
            obstacle.holes.push_back(rings[next++]);
        }
        obstacles.push_back(std::move(obstacle));
    }
    if (next != rings.size()) {
        throw py::value_error("the hole counts do not add up to the rings");
    }
    return obstacles;
}

// None and an empty array stay apart: None gives no value, a 0 x 2 array gives a boundary with no
// corners, which still reaches the World constructor as a boundary.
std::optional<tamrel::Polygon> boundaryOf(const std::optional<Numbers>& boundary)
{
    if (!boundary) {
        return std::nullopt;
    }
    if (boundary->ndim() != 2 || boundary->shape(1) != 2) {
        throw py::value_error("the boundary must be an M x 2 array");
    }
    const auto xy = boundary->unchecked<2>();
    tamrel::Polygon ring;
    for (py::ssize_t k = 0; k < xy.shape(0); ++k) {
        ring.push_back(tamrel::Point{xy(k, 0), xy(k, 1)});
    }
    return ring;
}

// Copies the points into an array that owns its memory, so it outlives the vector. No points give
// a 0 x 2 array, which keeps its two columns for the caller's indexing.
py::array_t<double> pointsArray(const std::vector<tamrel::Point>& points)
{
    py::array_t<double> array({static_cast<py::ssize_t>(points.size()), py::ssize_t{2}});
    auto xy = array.mutable_unchecked<2>();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto row = static_cast<py::ssize_t>(k);
        xy(row, 0) = points[k].x;
        xy(row, 1) = points[k].y;
    }
    return array;
}

// Given a pointer and no base object, array_t copies the values, so a temporary vector may be
// passed, as indexArray does.
template <typename Value>
py::array_t<Value> vectorArray(const std::vector<Value>& values)
{
    return py::array_t<Value>(static_cast<py::ssize_t>(values.size()), values.data());
}

// Widens the ints to numpy's own index type, so the result can index other arrays without a
// conversion.
Indices indexArray(const std::vector<int>& values)
{
    return vectorArray(std::vector<py::ssize_t>(values.begin(), values.end()));
}

py::tuple xyTuple(const tamrel::Point& point)
{
    return py::make_tuple(point.x, point.y);
}

// (points, length), or (None, inf) when no path reaches the goal.
py::tuple pathTuple(const std::optional<tamrel::Path>& path)
{
    if (!path) {
        return py::make_tuple(py::none(), std::numeric_limits<double>::infinity());
    }
    return py::make_tuple(pointsArray(path->points), path->length);
}

// os.fsencode takes str, bytes and path objects, and gives back the exact bytes of names that do
// not decode in the file system's encoding. It runs Python code, so callers use it before they
// release the GIL.
std::string pathText(const py::object& path)
{
    return py::bytes(py::module_::import("os").attr("fsencode")(path));
}

// A file the system refused, as Python tells one: OSError (FileNotFoundError,
// PermissionError, ...) with the system's reason and the file's name.
[[noreturn]] void raiseFileError(const tamrel::WorldFileError& error, const py::object& path)
{
    // No system error means that the file was reached but something else was wrong with it. The
    // bare throw passes on the exception now being handled, so this function may be called only
    // from inside a catch block; translateErrors then makes it a WorldFileError.
    if (error.systemError() == 0) {
        throw;
    }
    // The Python call below reads errno, so it is set right before, with nothing between that
    // could change it.
    errno = error.systemError();
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.ptr());
    throw py::error_already_set();
}

// The errors of the face as the package's own classes (tamrel/_errors.py),
// each a ValueError with what the face tells of it.
void raiseAs(const char* name, const py::tuple& arguments)
{
    // The class is looked up when an error is raised, not when the module loads, so the extension
    // does not need the package's Python modules in order to be imported.
    const py::object type = py::module_::import("tamrel._errors").attr(name);
    PyErr_SetObject(type.ptr(), type(*arguments).ptr());
}

// An exception that no handler here takes leaves this function again, and pybind11 offers it to
// the next translator.
void translateErrors(std::exception_ptr thrown)
{
    // An index of 0 is a real obstacle, so a missing one becomes None and not a number.
    const auto optionalIndex = [](const std::optional<std::size_t>& index) -> py::object {
        return index ? py::object(py::int_(*index)) : py::object(py::none());
    };
    try {
        if (thrown) {
            std::rethrow_exception(thrown);
        }
    } catch (const tamrel::InvalidObstacle& error) {
        raiseAs("InvalidObstacleError", py::make_tuple(error.what(), error.index(), error.reason()));
    } catch (const tamrel::InvalidPair& error) {
        // C++ takes the first handler that fits, so the more special type must stand before the
        // more general one. This error and the next become the same Python class, told apart by
        // the last argument: the pair's index here, None there.
        raiseAs("InvalidPointError",
                py::make_tuple(error.what(), error.which(), optionalIndex(error.obstacle()), error.pair()));
    } catch (const tamrel::InvalidPoint& error) {
        raiseAs("InvalidPointError",
                py::make_tuple(error.what(), error.which(), optionalIndex(error.obstacle()), py::none()));
    } catch (const tamrel::WorldFileError& error) {
        raiseAs("WorldFileError", py::make_tuple(error.what()));
    } catch (const tamrel::InvalidBoundary& error) {
        // A bad boundary carries nothing but its message, so a plain ValueError is enough.
        PyErr_SetString(PyExc_ValueError, error.what());
    }
}

using Pairs = std::vector<std::pair<tamrel::Point, tamrel::Point>>;
using Paths = std::vector<std::optional<tamrel::Path>>;

// How often the calling thread wakes, while a batch runs, to look for a
// signal (Ctrl+C) and to tell the progress callback: often enough that a
// KeyboardInterrupt stops the batch at once as a user sees it.
constexpr std::chrono::milliseconds WAKE_EVERY{20};

// shortestPaths of a batch on a thread of its own, while the calling thread
// holds to Python: it runs the signal handlers and the progress callback
// between waits, and stops the batch when either raises. Every worker has
// ended when this returns or throws.
class StoppableBatch {
public:
    // The thread keeps references to world and pairs and a pointer to this object, so both
    // arguments must outlive the batch. The caller declares pairs before it for that reason.
    StoppableBatch(const tamrel::World& world, const Pairs& pairs, int threads)
        : batch([this, &world, &pairs, threads] { run(world, pairs, threads); })
    {
    }

    // The running thread points at this object, so it must stay where it is; deleting the copies
    // also leaves it without moves.
    StoppableBatch(const StoppableBatch&) = delete;
    StoppableBatch& operator=(const StoppableBatch&) = delete;

    ~StoppableBatch()
    {
        // Reached with the thread still running when wait threw. The flag goes up before the join,
        // so that the batch is asked to stop and the join does not wait for all the remaining
        // pairs. After a normal wait the thread is already joined and nothing is left to do.
        stop = true;
        if (batch.joinable()) {
            const py::gil_scoped_release released;
            batch.join();
        }
    }

    // The paths, once the batch has ended; throws what stopped it: an error
    // of the face, or the Python error of a signal handler or the callback.
    Paths wait(const py::object& progress, std::size_t total)
    {
        // The first report comes before any waiting, so a callback hears of even the shortest
        // batch from its start. If the callback raises, the exception leaves wait and the
        // destructor ends the batch.
        report(progress, total);
        for (;;) {
            bool ended = false;
            {
                const py::gil_scoped_release released;
                // Declared after the GIL's release, so it is destroyed first: the mutex is free
                // before this thread queues for the GIL, and the batch's thread is not held up in
                // run meanwhile.
                std::unique_lock<std::mutex> hold(ending);
                // The result is the value of finished, so a spurious wake does not end the loop,
                // and a batch that finished before the wait began is seen at once. After 20 ms
                // without an end it is false and the loop turns to Python.
                ended = endedOrWoken.wait_for(hold, WAKE_EVERY, [this] { return finished; });
            }
            if (ended) {
                break;
            }
            // Python's signal handlers run only when its main thread asks, and this call is that
            // question. A nonzero result means a handler raised, and error_already_set takes over
            // the error it left.
            if (PyErr_CheckSignals() != 0) {
                throw py::error_already_set();
            }
            report(progress, total);
        }
        {
            const py::gil_scoped_release released;
            // Once joined, the thread writes no more, so failure and paths are read below without
            // the mutex.
            batch.join();
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        // The loop leaves without a report when the batch ends, so this one gives the callback the
        // final count.
        report(progress, total);
        // A member is not moved by a plain return, and the paths may be many. It leaves paths
        // emptied, so wait is for one call only.
        return std::move(paths);
    }

private:
    // Runs on the batch's own thread, without the GIL, and so must touch no Python object. An
    // exception leaving a thread's function would end the process, hence the catch of everything;
    // wait rethrows it on the calling thread.
    void run(const tamrel::World& world, const Pairs& pairs, int threads)
    {
        try {
            // The callback both counts and answers: each call adds one to begun, and true asks the
            // batch to stop.
            paths = world.shortestPaths(pairs, threads, [this] {
                ++begun;
                return stop.load();
            });
        } catch (...) {
            failure = std::current_exception();
        }
        {
            // Set under the mutex so that it cannot fall between the waiter's look at finished and
            // its going to sleep, where the notification would be lost and the waiter would sleep
            // out its 20 ms.
            const std::lock_guard<std::mutex> hold(ending);
            finished = true;
        }
        endedOrWoken.notify_one();
    }

    // Calls into Python, so the GIL must be held. None stands for no callback.
    void report(const py::object& progress, std::size_t total) const
    {
        if (!progress.is_none()) {
            // The count is capped, so a callback never sees more than the total: 13 begun of 10 is
            // told as (10, 10).
            progress(std::min<std::size_t>(begun, total), total);
        }
    }

    // stop and begun cross between threads while the batch runs, outside the mutex, so they are
    // atomic. finished is guarded by ending, and paths and failure are read only after the join.
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> begun{0};
    std::mutex ending;
    std::condition_variable endedOrWoken;
    bool finished = false;
    Paths paths;
    std::exception_ptr failure;
    // Last: it starts once everything it uses stands.
    std::thread batch;
};

tamrel::BuildOptions buildOptions(int threads)
{
    tamrel::BuildOptions options;
    options.threads = threads;
    return options;
}

} // namespace

PYBIND11_MODULE(_tamrel, module)
{
    module.doc() = "Tamrel's C++ face for the tamrel package; use tamrel.World, not this.";
    module.attr("__version__") = TAMREL_VERSION;
    // The program's drawing area, the default of World.random's size.
    module.attr("DRAWING_AREA") = py::make_tuple(tamrel::Size{}.width, tamrel::Size{}.height);
    // pybind11 tries the newest translator first, so the face's errors come here before its
    // built-in rules for standard exceptions.
    py::register_exception_translator(translateErrors);

    py::class_<tamrel::World>(module, "World", "A built world of the C++ face.")
        .def(py::init([](const Numbers& corners, const Counts& ringCounts, const Counts& holeCounts,
                         const std::optional<Numbers>& boundary, int threads) {
                 // The arrays are turned into C++ values while the GIL is still held; the build
                 // below then works on those copies alone, and other Python threads may change the
                 // arrays freely.
                 const std::vector<tamrel::Obstacle> obstacles = obstaclesOf(corners, ringCounts, holeCounts);
                 const std::optional<tamrel::Polygon> ring = boundaryOf(boundary);
                 const py::gil_scoped_release released;
                 // The world is built before the guard's destructor takes the GIL back, so the
                 // whole build runs without it.
                 return ring ? tamrel::World(obstacles, *ring, buildOptions(threads))
                             : tamrel::World(obstacles, buildOptions(threads));
             }),
             py::arg("corners"), py::arg("ring_counts"), py::arg("hole_counts"), py::arg("boundary"),
             py::arg("threads"))
        .def_static(
            "from_grid_map",
            [](const std::string& text, int threads) {
                // The text is already a C++ string of its own, so no Python object is read while
                // the GIL is released.
                const py::gil_scoped_release released;
                return tamrel::World::fromGridMap(text, buildOptions(threads));
            },
            py::arg("text"), py::arg("threads"))
        .def_static(
            "random",
            [](unsigned seed, int width, int height, int regenerations) {
                const py::gil_scoped_release released;
                return tamrel::World::random(seed, tamrel::Size{width, height}, regenerations);
            },
            py::arg("seed"), py::arg("width"), py::arg("height"), py::arg("regenerations"))
        .def_static(
            "load",
            [](const py::object& path, int threads) {
                const std::string name = pathText(path);
                try {
                    // The guard stands inside the try: unwinding destroys it before the handler
                    // runs, so the GIL is held again when raiseFileError calls Python. Moved
                    // outside the try, it would leave the handler without the GIL.
                    const py::gil_scoped_release released;
                    return tamrel::World::load(name, buildOptions(threads));
                } catch (const tamrel::WorldFileError& error) {
                    raiseFileError(error, path);
                }
            },
            py::arg("path"), py::arg("threads"))
        .def_static(
            "from_geojson",
            [](const std::string& text, int threads) {
                const py::gil_scoped_release released;
                return tamrel::World::fromGeoJson(text, buildOptions(threads));
            },
            py::arg("text"), py::arg("threads"))
        .def(
            "save",
            [](const tamrel::World& world, const py::object& path) {
                const std::string name = pathText(path);
                try {
                    const py::gil_scoped_release released;
                    world.save(name);
                } catch (const tamrel::WorldFileError& error) {
                    raiseFileError(error, path);
                }
            },
            py::arg("path"))
        .def("geojson", &tamrel::World::toGeoJson)
        .def("world_file_text", &tamrel::World::toWorldFileText)
        .def_static(
            "from_world_file_text",
            [](const std::string& text, int threads) {
                const py::gil_scoped_release released;
                return tamrel::World::fromWorldFileText(text, "the pickled world", buildOptions(threads));
            },
            py::arg("text"), py::arg("threads"))
        .def("obstacle_count", &tamrel::World::obstacleCount)
        .def("obstacles",
             [](const tamrel::World& world) {
                 // Outlines only; the holes come from the method below, in the same order, so
                 // entry i of both lists belongs to obstacle i.
                 py::list obstacles;
                 for (const tamrel::Obstacle& obstacle : world.obstacles()) {
                     obstacles.append(pointsArray(obstacle.outline));
                 }
                 return obstacles;
             })
        .def("holes",
             [](const tamrel::World& world) {
                 py::list all;
                 for (const tamrel::Obstacle& obstacle : world.obstacles()) {
                     // Every obstacle gets a list, empty when it has no holes: two obstacles of
                     // which only the first has a hole give one list with one array, then an empty
                     // list.
                     py::list holes;
                     for (const tamrel::Polygon& hole : obstacle.holes) {
                         holes.append(pointsArray(hole));
                     }
                     all.append(holes);
                 }
                 return all;
             })
        .def("boundary",
             [](const tamrel::World& world) -> py::object {
                 const std::optional<tamrel::Polygon> boundary = world.boundary();
                 return boundary ? py::object(pointsArray(*boundary)) : py::object(py::none());
             })
        .def(
            "obstacle_at",
            [](const tamrel::World& world, double x, double y) -> py::object {
                const std::optional<std::size_t> at = world.obstacleAt(tamrel::Point{x, y});
                // Obstacle 0 is false in Python, so callers have to compare the result with None.
                return at ? py::object(py::int_(*at)) : py::object(py::none());
            },
            py::arg("x"), py::arg("y"))
        .def(
            "nearest_free_point",
            [](const tamrel::World& world, double x, double y) {
                // Declared outside the inner block so that only the computation runs without the
                // GIL; the tuple is a Python object and is made after the block has taken it back.
                // The methods below follow the same pattern.
                tamrel::Point nearest;
                {
                    const py::gil_scoped_release released;
                    nearest = world.nearestFreePoint(tamrel::Point{x, y});
                }
                return xyTuple(nearest);
            },
            py::arg("x"), py::arg("y"))
        .def("size", [](const tamrel::World& world) { return py::make_tuple(world.size().width, world.size().height); })
        .def("start", [](const tamrel::World& world) { return xyTuple(world.start()); })
        .def("goal", [](const tamrel::World& world) { return xyTuple(world.goal()); })
        .def("cursor", [](const tamrel::World& world) { return xyTuple(world.cursor()); })
        .def(
            "shortest_path",
            [](const tamrel::World& world, const XY& start, const XY& goal) {
                std::optional<tamrel::Path> path;
                {
                    const py::gil_scoped_release released;
                    path = world.shortestPath(pointOf(start), pointOf(goal));
                }
                return pathTuple(path);
            },
            py::arg("start"), py::arg("goal"))
        .def(
            "shortest_paths",
            [](const tamrel::World& world, const Numbers& ends, int threads, const py::object& progress) {
                // The axes are the pair, its end (0 the start, 1 the goal) and the coordinate. All
                // three are checked here because the view below does not check its indices.
                if (ends.ndim() != 3 || ends.shape(1) != 2 || ends.shape(2) != 2) {
                    throw py::value_error("the pairs must be an N x 2 x 2 array");
                }
                const auto xy = ends.unchecked<3>();
                Pairs pairs;
                pairs.reserve(static_cast<std::size_t>(xy.shape(0)));
                for (py::ssize_t k = 0; k < xy.shape(0); ++k) {
                    // A row [[0, 0], [3, 4]] becomes the pair from (0, 0) to (3, 4).
                    pairs.emplace_back(tamrel::Point{xy(k, 0, 0), xy(k, 0, 1)}, tamrel::Point{xy(k, 1, 0), xy(k, 1, 1)});
                }
                Paths paths;
                {
                    // The block ends the batch's thread before any result is built, and when wait
                    // throws, unwinding destroys the batch before pairs, which its thread may
                    // still be reading.
                    StoppableBatch batch(world, pairs, threads);
                    paths = batch.wait(progress, pairs.size());
                }
                py::list results;
                // One tuple for each entry of paths, in its order; a pair without a path gives
                // (None, inf) and so keeps its place.
                for (const std::optional<tamrel::Path>& path : paths) {
                    results.append(pathTuple(path));
                }
                return results;
            },
            py::arg("pairs"), py::arg("threads"), py::arg("progress"))
        .def(
            "greedy_route",
            [](const tamrel::World& world, const XY& start, const XY& goal) {
                tamrel::GreedyRoute route;
                {
                    const py::gil_scoped_release released;
                    route = world.greedyRoute(pointOf(start), pointOf(goal));
                }
                // The end of the walk crosses as its name, so Python needs no copy of the C++
                // enumeration.
                return py::make_tuple(pointsArray(route.points), indexArray(route.nodes),
                                      tamrel::walkEndName(route.end), route.length);
            },
            py::arg("start"), py::arg("goal"))
        .def(
            "graph",
            [](const tamrel::World& world, const XY& start, const XY& goal, bool programRule) {
                tamrel::Graph graph;
                {
                    const py::gil_scoped_release released;
                    graph = world.graph(pointOf(start), pointOf(goal),
                                        programRule ? tamrel::GraphRule::Program : tamrel::GraphRule::Visibility);
                }
                // One row per link: links (0, 3) and (3, 5) give [[0, 3], [3, 5]], and no links
                // give a 0 x 2 array. The cells are written one by one because the links are
                // pairs, which vectorArray cannot copy as they lie.
                py::array_t<py::ssize_t> links({static_cast<py::ssize_t>(graph.links.size()), py::ssize_t{2}});
                auto ends = links.mutable_unchecked<2>();
                for (std::size_t k = 0; k < graph.links.size(); ++k) {
                    ends(static_cast<py::ssize_t>(k), 0) = graph.links[k].first;
                    ends(static_cast<py::ssize_t>(k), 1) = graph.links[k].second;
                }
                // The tuple has no field names, so the order is part of the agreement with the
                // Python side: nodes, obstacles, corners, distances to the goal, links, costs.
                return py::make_tuple(pointsArray(graph.nodes), indexArray(graph.obstacles),
                                      indexArray(graph.corners), vectorArray(graph.distancesToGoal), links,
                                      vectorArray(graph.costs));
            },
            py::arg("start"), py::arg("goal"), py::arg("program_rule"))
        .def(
            "png",
            [](const tamrel::World& world, const XY& start, const XY& goal, int cursorX, int cursorY,
               bool shortestRoute, int walkSteps) {
                tamrel::Frame frame;
                frame.start = pointOf(start);
                frame.goal = pointOf(goal);
                frame.cursorX = cursorX;
                frame.cursorY = cursorY;
                frame.shortestRoute = shortestRoute;
                frame.walkSteps = walkSteps;
                std::vector<std::uint8_t> png;
                {
                    const py::gil_scoped_release released;
                    png = world.png(frame);
                }
                // The size is passed along because a PNG contains zero bytes, at which a plain C
                // string would end. The bytes object holds its own copy, so the vector may go.
                return py::bytes(reinterpret_cast<const char*>(png.data()), png.size());
            },
            py::arg("start"), py::arg("goal"), py::arg("cursor_x"), py::arg("cursor_y"), py::arg("shortest_route"),
            py::arg("walk_steps"));
}
