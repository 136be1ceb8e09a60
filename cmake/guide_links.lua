-- The guides link to each other by their Markdown names (en.md), which the
-- package ships as HTML pages side by side: point those links at the pages.
function Link(link)
  link.target = link.target:gsub("^([%w_%-]+)%.md(#?.*)$", "%1.html%2")
  return link
end
