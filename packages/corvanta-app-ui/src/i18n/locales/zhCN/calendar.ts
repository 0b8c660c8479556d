// The Simplified Chinese texts of the "calendar" namespace.
export default {
  "Day": "天",
  "Days": "天",
  "Week": "周",
  "Weeks": "周",
  "Month": "个月",
  "Months": "个月",
  "Year": "年",
  "Years": "年",
};
