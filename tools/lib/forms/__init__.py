"""The forms compiler: `*.forms` source to HII packages, setup data and C++. See docs/forms.md."""
