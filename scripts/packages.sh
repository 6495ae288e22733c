# The Debian packages the project needs, by use. Sourced by the other scripts.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libjpeg62-turbo-dev fonts-liberation2 ccache qt6-translations-l10n)
TEST_PACKAGES=(googletest libgtest-dev xvfb xauth xdotool xclip)
BENCH_PACKAGES=(libbenchmark-dev)
