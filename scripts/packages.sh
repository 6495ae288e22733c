# The Debian packages the project needs, by use. Sourced by the other scripts.
# qt6-charts-dev draws the card statistics; its CMake package needs libqt6opengl6-dev, which it
# does not pull in itself.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libjpeg62-turbo-dev fonts-liberation2 ccache)
TEST_PACKAGES=(googletest libgtest-dev xvfb xauth xdotool xclip)
BENCH_PACKAGES=(libbenchmark-dev)
