# SPDX-License-Identifier: MIT
# The interpreter's lock is let go while the core works, so the caller's threads run
# on and measure images side by side; the result never depends on the threads.
import threading
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import dimen
from conftest import PHOTOS, SAMPLE


def noise(seed, shape=(1500, 2000, 3)):
    return np.random.default_rng(seed).integers(0, 256, size=shape, dtype=np.uint8)


def test_other_python_threads_run_while_an_image_is_measured():
    image = noise(1)
    done = threading.Event()
    worker = threading.Thread(target=lambda: (dimen.segment(image, gray=(128, 255), measure="all", threads=1),
                                              done.set()))
    steps = 0
    worker.start()
    while not done.is_set():
        steps += 1  # holds the lock for a moment each time round
    worker.join()
    assert steps > 10000, steps


def test_images_side_by_side_give_what_they_give_one_by_one():
    images = [SAMPLE, *PHOTOS, noise(2, (300, 400, 3)), noise(3, (500, 300)) // 2]
    arguments = dict(gray="auto", measure="all", area=None, perimeter=None)
    alone = [dimen.segment(image, **arguments) for image in images]
    with ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda image: dimen.segment(image, threads=2, **arguments), images * 3))
    for k, result in enumerate(together):
        expected = alone[k % len(images)]
        assert list(result) == list(expected)
        for name in result:
            assert np.array_equal(result[name], expected[name]), name


def test_the_thread_count_changes_no_value():
    image = noise(4)
    one = dimen.segment(image, gray=(128, 255), measure="all", threads=1)
    every = dimen.segment(image, gray=(128, 255), measure="all")
    assert len(one["index"]) > 5000
    for name in one:
        assert np.array_equal(one[name], every[name]), name
    assert np.array_equal(dimen.labels(image, gray=(128, 255), threads=1), dimen.labels(image, gray=(128, 255)))
