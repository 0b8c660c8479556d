// The Traditional Chinese texts of the "calendar" namespace.
export default {
  "Day": "天",
  "Days": "天",
  "Week": "週",
  "Weeks": "週",
  "Month": "個月",
  "Months": "個月",
  "Year": "年",
  "Years": "年",
};
