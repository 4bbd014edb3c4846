#pragma once
// What the money counter shows while it counts from one balance to another: whole amounts only, never
// outside the two ends, so that a count from 18 to 20 reads 18, 19, 20 and one to a balance with cents
// never passes it. The count's last step and its end show the balance itself.
namespace MoneyCount {
// The amount to show for the count's running `value` between `from` and `to`: the whole number nearest
// `value`, kept to the whole numbers between the two ends; `to` itself when `value` has reached it or
// when no whole number lies between them.
float ShownAmount(float from, float to, float value);
}  // namespace MoneyCount
